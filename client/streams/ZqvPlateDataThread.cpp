/*
 * Runs the plate receive loop. It connects with two retry delays, then, for each message, first
 * waits for a free package before reading type, size and body and turning the body into a ready
 * package. Read failures drop the connection, and each message size feeds a running average that
 * is logged on every eleventh message.
 */
#include "client/streams/ZqvPlateDataThread.h"

#include <charconv>
#include <cstdio>

#include "client/log/ZqvLogFile.h"
#include "client/streams/ZqvStreamMessages.h"

namespace {

// "%.Nf" without the locale's decimal separator.
struct FixedText {
    char text[48] = {};
    FixedText(float value, int precision)
    {
        // One byte is kept back for the terminating NUL.
        const auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, precision);
        *result.ptr = '\0';
    }
};

} // namespace

ZqvPlateDataThread::~ZqvPlateDataThread()
{
    Stop(kInfinite);
}

void ZqvPlateDataThread::Run()
{
    SetState(StateRunning);
    while (!StopRequested()) {
        if (!IsConnected()) {
            const ConnectResult result = Connect();
            // NoSocket retries after the general connect delay without logging; a failed connect
            // is logged and waits the plate-specific delay.
            if (result == ConnectResult::NoSocket) {
                SleepUnlessStopped(Timeouts().connectRetryMs);
                continue;
            }
            if (result == ConnectResult::Failed) {
                if (ZqvLogFile* log = Log())
                    log->Write(ZqvLogFile::Info, "ZqvPlateDataThread: False m_sock.connectex: %s", Address().c_str());
                SleepUnlessStopped(Timeouts().plateConnectRetryMs);
                continue;
            }
            LogConnection("Have Connection");
            Notify(kZqvStreamConnected);
        }
        if (!ReceiveMessage()) {
            LogConnection("Lost Connection");
            DropConnection();
        }
    }
    Disconnect();
}

void ZqvPlateDataThread::WakeWorker()
{
    ZqvStreamReceiver::WakeWorker();
    // Also wakes WaitForFreePackage, so a stop request ends its wait early.
    m_pool.WakeFreeWaiter();
}

void ZqvPlateDataThread::WaitForFreePackage()
{
    if (m_pool.FreeCount() > 0) {
        // A package came back, so the next time the pool runs out the receiver waits and logs
        // again.
        m_dropping = false;
        return;
    }
    if (m_dropping || m_pool.WaitForFree(Timeouts().plateRecordWaitMs, [this] { return StopRequested(); })
        || StopRequested())
        return;
    // Logged once per dropping spell: later calls skip the wait until a package is free again.
    m_dropping = true;
    if (ZqvLogFile* log = Log())
        log->Write(ZqvLogFile::Warning, "ZqvPlateDataThread: No package given back for %d ms, dropping messages",
            Timeouts().plateRecordWaitMs);
}

// The time spent waiting for a package is not the unit's silence: the message's waits start after it.
bool ZqvPlateDataThread::ReceiveMessage()
{
    WaitForFreePackage();
    // A stop during the wait returns true, so Run ends its loop instead of logging a lost
    // connection.
    if (StopRequested())
        return true;
    int32_t type = 0;
    if (!ReceiveType(type))
        return false;
    if (type == kMessageKeepAlive)
        return true;
    const int32_t kind = PlateKindOfMessage(type);
    int32_t size = 0;
    // PlateKindOfMessage gives 0 for types it does not map, and that drops the connection.
    if (kind == 0 || !ReceiveSize(size) || !ReceiveBody(size))
        return false;
    PushPackage(Body(), size, kind);
    CountPackageSize(size);
    return true;
}

void ZqvPlateDataThread::PushPackage(const uint8_t* body, int32_t n, int32_t kind)
{
    ZqvPlatePackage* package = m_pool.TakeFree();
    // While dropping, no package is free, and the body that was read is discarded.
    if (package == nullptr)
        return;
    if (FillPlatePackage(*package, body, n, kind))
        m_pool.PushReady(package);
    else
        m_pool.PushFree(package);
}

void ZqvPlateDataThread::CountPackageSize(int32_t size)
{
    const auto average = m_packageSize.Add(size);
    ZqvLogFile* log = Log();
    // An average comes only on every eleventh call, and nothing is written when there is no log.
    if (!average || *average <= 0.0f || log == nullptr)
        return;
    log->Write(ZqvLogFile::Info, "Plate Package Size Average: %s", FixedText(*average, 2).text);
    std::fprintf(stderr, "===> Plate Package Size Average: %s\n", FixedText(*average, 0).text);
}

// The client's number stands where the receiver's address stood; the callback shows only whether one is set.
void ZqvPlateDataThread::LogConnection(const char* what)
{
    if (ZqvLogFile* log = Log())
        log->Write(ZqvLogFile::Info, "ZqvPlateDataThread: %s, handle=%X, m_cbkFunction=%X", what,
            static_cast<unsigned>(ClientNumber()), HasCallback() ? 1u : 0u);
}
