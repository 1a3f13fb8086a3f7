/*
 * Handles the connection plumbing of a stream receiver: address setup, callback storage,
 * connecting, dropping and reading length-checked bodies. m_callbackLock guards the callback pair.
 * m_sockLock guards socket creation, closing and shutdown, so WakeWorker can shut the socket from
 * another thread. Notify copies the callback under its lock and calls it outside the lock, so a
 * callback may call SetCallback without deadlocking.
 */
#include "ZqvStreamReceiver.h"

#include "ClientLimits.h"
#include "ZqvIpAddress.h"
#include "ZqvLittleEndian.h"

void ZqvStreamReceiver::SetAddress(const std::string& ip, int32_t port)
{
    m_address = ip;
    // An unparsable ip leaves m_addressValid false, and Connect then fails without trying to
    // connect.
    m_addressValid = ParseIPv4(ip, m_ip);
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
        // A stop request is checked under the same lock WakeWorker takes, so no new socket is
        // created once stopping has begun.
        if (StopRequested() || !m_sock.create())
            return ConnectResult::NoSocket;
    }
    // The connect runs outside m_sockLock, so WakeWorker and CloseConnection are not blocked for
    // the length of a connect.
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
    // Only a connection that was up reports EventDisconnected; a failed Connect closes without
    // notifying.
    if (!m_connected)
        return;
    CloseConnection();
    Notify(EventDisconnected);
}

void ZqvStreamReceiver::DropConnection()
{
    Disconnect();
    // After a drop, the receiver waits the reconnect delay unless a stop cuts the wait short.
    SleepUnlessStopped(m_timeouts.reconnectDelayMs);
}

bool ZqvStreamReceiver::ReceiveInt32(int32_t& value)
{
    uint8_t bytes[4];
    if (!m_sock.recvex(bytes, sizeof bytes, m_timeouts.receiveMs))
        return false;
    value = le::GetI32(bytes);
    return true;
}

bool ZqvStreamReceiver::ReceiveBody(int32_t size)
{
    // A negative or oversized length fails before resize, so a corrupt header cannot force a large
    // allocation.
    if (size < 0 || size > kMaxStreamMessageSize)
        return false;
    m_message.resize(static_cast<std::size_t>(size));
    return m_sock.recvex(m_message.data(), size, m_timeouts.receiveMs);
}
