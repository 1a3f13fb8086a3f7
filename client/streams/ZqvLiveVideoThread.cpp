/*
 * Runs the live-video receive loop: it handles pausing, connects, then reads one message per pass
 * into the frame pool. Any read failure drops the connection so that the next pass reconnects.
 */
#include "client/streams/ZqvLiveVideoThread.h"

#include "client/ClientLimits.h"
#include "client/log/ZqvLogFile.h"
#include "client/streams/ZqvStreamMessages.h"

ZqvLiveVideoThread::ZqvLiveVideoThread()
{
    SetName("ZqvLiveVideoThread");
}

ZqvLiveVideoThread::~ZqvLiveVideoThread()
{
    // Stopping here, in the destructor body, runs before m_pool is destroyed.
    Stop(kInfinite);
}

void ZqvLiveVideoThread::Run()
{
    while (!StopRequested()) {
        if (GetCommand() == CommandPause) {
            Disconnect();
            SetState(StatePaused);
            // Pausing rechecks the command after each idle sleep, so Resume reconnects on the next
            // pass.
            SleepUnlessStopped(Timeouts().pauseIdleMs);
            continue;
        }
        SetState(StateRunning);
        if (!IsConnected()) {
            if (Connect() != ConnectResult::Connected) {
                SleepUnlessStopped(Timeouts().connectRetryMs);
                continue;
            }
            // Sent once per successful connection, not once per message.
            Notify(kZqvStreamConnected);
        }
        if (!ReceiveMessage()) {
            if (ZqvLogFile* log = Log())
                log->Write(ZqvLogFile::Warning, "%s - Failse recv data from socket", Name());
            DropConnection();
        }
    }
    Disconnect();
}

bool ZqvLiveVideoThread::ReceiveMessage()
{
    int32_t type = 0;
    if (!ReceiveType(type))
        return false;
    if (type == kMessageKeepAlive)
        return true;
    int32_t size = 0;
    // Only keep-alives and live frames are accepted; any other type drops the connection.
    if (type != kMessageLiveFrame || !ReceiveSize(size))
        return false;
    if (size > kMaxStreamMessageSize) {
        if (ZqvLogFile* log = Log())
            log->Write(ZqvLogFile::Error, "%s - Datasize too big: %d", Name(), size);
        return false;
    }
    return size >= 0 && ReceiveFrame(size);
}

// Reads the pictures straight into a free frame; without one the message is read and dropped.
bool ZqvLiveVideoThread::ReceiveFrame(int32_t size)
{
    SocketBody body(*this, size);
    ZqvVideoFrame* frame = m_pool.TakeFree();
    const int32_t used = frame != nullptr ? DeserializeVideoFrame(*frame, body) : 0;
    // The rest of the body is read even when no frame was free or deserializing used less of it,
    // so the next message starts at its type.
    const bool received = SkipRest(body);
    if (frame != nullptr) {
        if (received && used > 0)
            m_pool.PushReady(frame);
        else
            m_pool.PushFree(frame);
    }
    return received;
}
