/*
 * Implements the connection handling and message reading that the stream receivers share. The
 * receiver thread connects through Connect, then reads each message as a type, a size and a body.
 * ReceiveType starts the message's clock, and ReceiveSize sets the deadline that the body reads
 * must meet, whether the body comes whole through ReceiveBody or piece by piece through
 * SocketBody. m_sockLock serialises opening and closing the socket with WakeWorker's shutdown, and
 * the callback is read under its own lock.
 */
#include "client/streams/ZqvStreamReceiver.h"

#include "client/channel/ZqvPort.h"
#include "client/ClientLimits.h"
#include "foundation/Ipv4Text.h"
#include "foundation/ZqvLittleEndian.h"

#include <algorithm>

namespace {

// Pieces in which the rest of an unused body is read and dropped.
constexpr int32_t kSkipPieceSize = 65536;

} // namespace

void ZqvStreamReceiver::SetAddress(const std::string& ip, int32_t port)
{
    m_address = ip;
    const std::optional<uint32_t> address = ParseIpv4(ip);
    // An address that does not parse leaves m_addressValid false, so Connect opens a socket,
    // closes it again and reports Failed without connecting.
    m_addressValid = address.has_value();
    m_ip = address.value_or(0);
    m_port = ToPort(port);
}

void ZqvStreamReceiver::SetCallback(Callback callback, void* user)
{
    std::lock_guard guard(m_callbackLock);
    m_cbkFunction = callback;
    m_cbkUser = user;
}

bool ZqvStreamReceiver::HasCallback()
{
    std::lock_guard guard(m_callbackLock);
    return m_cbkFunction != nullptr;
}

void ZqvStreamReceiver::Notify(int event)
{
    Callback callback = nullptr;
    void* user = nullptr;
    {
        std::lock_guard guard(m_callbackLock);
        // The callback is copied under the lock and called outside it, so it may call SetCallback
        // without deadlocking.
        callback = m_cbkFunction;
        user = m_cbkUser;
    }
    if (callback != nullptr)
        callback(user, event, 0, 0);
}

void ZqvStreamReceiver::WakeWorker()
{
    std::lock_guard guard(m_sockLock);
    m_sock.Shutdown();
}

ZqvStreamReceiver::ConnectResult ZqvStreamReceiver::Connect()
{
    {
        std::lock_guard guard(m_sockLock);
        if (StopRequested() || !m_sock.create())
            return ConnectResult::NoSocket;
    }
    // The connect runs outside the lock, so WakeWorker is not held up by a connect in progress.
    if (m_addressValid && m_sock.connectex(m_ip, m_port, m_timeouts.connectMs)) {
        m_connected = true;
        return ConnectResult::Connected;
    }
    CloseConnection();
    return ConnectResult::Failed;
}

void ZqvStreamReceiver::CloseConnection()
{
    std::lock_guard guard(m_sockLock);
    m_sock.close();
    m_connected = false;
}

void ZqvStreamReceiver::Disconnect()
{
    // Only an open connection is reported, so a failed connect or a second call sends no
    // kZqvStreamDisconnected.
    if (!m_connected)
        return;
    CloseConnection();
    Notify(kZqvStreamDisconnected);
}

void ZqvStreamReceiver::DropConnection()
{
    Disconnect();
    SleepUnlessStopped(m_timeouts.reconnectDelayMs);
}

bool ZqvStreamReceiver::ReceiveInt32(int32_t& value, std::chrono::steady_clock::time_point deadline)
{
    uint8_t bytes[4];
    if (!m_sock.recvex(bytes, sizeof bytes, deadline))
        return false;
    value = le::GetI32(bytes);
    return true;
}

bool ZqvStreamReceiver::ReceiveType(int32_t& type)
{
    if (!ReceiveInt32(type, TransferDeadline(m_timeouts.receiveMs, sizeof type)))
        return false;
    m_messageStart = std::chrono::steady_clock::now();
    return true;
}

bool ZqvStreamReceiver::ReceiveSize(int32_t& size)
{
    if (!ReceiveInt32(size, TransferDeadline(m_messageStart, m_timeouts.receiveMs, sizeof size)))
        return false;
    m_messageDeadline
        = TransferDeadline(m_messageStart, m_timeouts.receiveMs, int64_t { sizeof size } + std::max(size, 0));
    return true;
}

bool ZqvStreamReceiver::ReceiveBody(int32_t size)
{
    if (size < 0 || size > kMaxStreamMessageSize)
        return false;
    m_message.resize(static_cast<std::size_t>(size));
    return m_sock.recvex(m_message.data(), size, m_messageDeadline);
}

bool ZqvStreamReceiver::SocketBody::Fill(uint8_t* to, int32_t n)
{
    // A failure sticks: once one read has failed, later Fill calls do not touch the socket.
    m_failed = m_failed || !m_receiver.m_sock.recvex(to, n, m_receiver.m_messageDeadline);
    return !m_failed;
}

bool ZqvStreamReceiver::SkipRest(SocketBody& body)
{
    while (!body.Failed() && body.Remaining() > 0) {
        // Example: 150000 bytes left are read as 65536, 65536 and 18928, so the buffer never grows
        // past 64 KiB.
        const int32_t piece = body.Remaining() < kSkipPieceSize ? body.Remaining() : kSkipPieceSize;
        m_message.resize(static_cast<std::size_t>(piece));
        body.Take(m_message.data(), piece);
    }
    return !body.Failed();
}
