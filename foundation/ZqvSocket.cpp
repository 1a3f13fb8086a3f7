/*
 * Wraps one IPv4 TCP descriptor. create opens it; connect reaches the destination directly or
 * through a SOCKS handshake, then optionally runs TLS; sendex and recvex loop over SendSome and
 * recv until every byte has moved, each single call bounded by the descriptor time-outs that
 * SetTimeout caches. Shutdown, from another thread, sets a flag and shuts the descriptor down so a
 * blocked call of the owning thread fails, and close, under the same mutex, releases the
 * descriptor and clears the flag.
 */
#include "foundation/ZqvSocket.h"

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/ZqvSocksHandshake.h"

namespace {

// Waits for events on fd: the returned events, 0 on time-out, -1 on error. A negative timeoutMs waits
// without limit; an interrupted wait resumes with the time that is left.
int WaitFor(int fd, short events, int32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd entry { fd, events, 0 };
    int waitMs = timeoutMs;
    for (;;) {
        const int result = ::poll(&entry, 1, waitMs);
        if (result > 0)
            return entry.revents;
        // Only an interrupted poll loops. For a limited wait the remaining time is rounded up, so
        // 2.3 ms left waits 3 ms, and a passed deadline polls once with 0.
        if (result == 0 || errno != EINTR)
            return result;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            waitMs = left > 0 ? static_cast<int>(left) : 0;
        }
    }
}

} // namespace

ZqvSocket::ZqvSocket(int32_t peerClosedWaitMs)
    : m_peerClosedWaitMs(peerClosedWaitMs)
{
}

ZqvSocket::~ZqvSocket()
{
    close();
}

bool ZqvSocket::create()
{
    close();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::lock_guard<std::mutex> lock(m_descriptorMutex);
    m_socket.store(fd);
    // A new descriptor carries the system's default time-outs, so the cached values are reset and
    // the next SetTimeout always applies.
    m_sendTimeoutMs = kTimeoutUnknown;
    m_receiveTimeoutMs = kTimeoutUnknown;
    return fd >= 0;
}

int32_t ZqvSocket::connect(uint32_t ip, uint16_t port)
{
    if (!IsValid())
        return 0;
    // With -1 the direct or proxy connect waits without limit; only Shutdown or the system ends
    // it.
    const bool connected = m_proxy.enabled ? ConnectThroughProxy(ip, port) : ConnectAddress(ip, port, -1);
    if (!connected)
        return 0;
    if (m_tlsOptions.enabled) {
        // These time-outs stay on the descriptor after the handshake until a later sendex or
        // recvex sets its own.
        SetTimeout(SO_SNDTIMEO, kHandshakeTimeoutMs);
        SetTimeout(SO_RCVTIMEO, kHandshakeTimeoutMs);
        if (!m_tls.Handshake(m_socket.load(), ip, m_tlsOptions.serverName, m_tlsOptions.caFile))
            return 0;
    }
    return 1;
}

bool ZqvSocket::ConnectThroughProxy(uint32_t ip, uint16_t port)
{
    if (m_proxy.type != ProxySocks4 && m_proxy.type != ProxySocks5)
        return false;
    if (!ConnectAddress(m_proxy.address, m_proxy.port, -1))
        return false;
    ZqvSocksHandshake socks(*this);
    return m_proxy.type == ProxySocks4 ? socks.Socks4(ip, port)
                                       : socks.Socks5(ip, port, m_proxy.user, m_proxy.password);
}

bool ZqvSocket::connectex(uint32_t ip, uint16_t port, int32_t timeoutMs)
{
    // A non-positive timeoutMs becomes 0, which turns the writability check into a poll that does
    // not wait.
    return IsValid() && ConnectAddress(ip, port, timeoutMs > 0 ? timeoutMs : 0);
}

// Starts the connect without blocking and waits for it, so that Shutdown can break the wait whatever
// state the attempt is in. A negative timeoutMs waits as long as the system keeps trying.
bool ZqvSocket::ConnectAddress(uint32_t ip, uint16_t port, int32_t timeoutMs)
{
    const int fd = m_socket.load();
    m_address = sockaddr_in {};
    m_address.sin_family = AF_INET;
    m_address.sin_port = htons(port);
    m_address.sin_addr.s_addr = ip;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    const int started = ::connect(fd, reinterpret_cast<const sockaddr*>(&m_address), sizeof m_address);
    // EINPROGRESS, or EINTR during a non-blocking connect, leaves the attempt running; whether it
    // completed is judged below from writability and SO_ERROR.
    if (started != 0 && errno != EINPROGRESS && errno != EINTR)
        return false;
    // A Shutdown that came before the attempt found nothing to shut down; one after it wakes the wait.
    if (m_shutdownRequested.load())
        return false;
    if (started != 0) {
        int error = 0;
        socklen_t length = sizeof error;
        if (WaitFor(fd, POLLOUT, timeoutMs) <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0
            || error != 0 || m_shutdownRequested.load())
            return false;
    }
    // Blocking mode is restored only on success; each failure path above returns with O_NONBLOCK
    // still set.
    return ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool ZqvSocket::sendex(const uint8_t* data, int32_t n)
{
    return sendex(data, n, kDefaultSendTimeoutMs);
}

bool ZqvSocket::sendex(const uint8_t* data, int32_t n, int32_t sendTimeoutMs)
{
    SetTimeout(SO_SNDTIMEO, sendTimeoutMs);
    for (int32_t sent = 0; sent < n;) {
        const int32_t result = SendSome(data + sent, n - sent);
        // A result of 0 also counts as failure, so a send that makes no progress cannot loop
        // forever.
        if (result < 1)
            return false;
        sent += result;
    }
    return true;
}

int32_t ZqvSocket::SendSome(const uint8_t* data, int32_t n)
{
    if (m_tls.IsOpen())
        return m_tls.Write(data, n);
    ssize_t sent;
    do
        sent = ::send(m_socket.load(), data, static_cast<size_t>(n), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return static_cast<int32_t>(sent);
}

int32_t ZqvSocket::recv(uint8_t* buffer, int32_t n)
{
    if (n < 0)
        return -1;
    if (m_tls.IsOpen())
        return m_tls.Read(buffer, n);
    ssize_t received;
    do
        received = ::recv(m_socket.load(), buffer, static_cast<size_t>(n), 0);
    while (received < 0 && errno == EINTR);
    return static_cast<int32_t>(received);
}

bool ZqvSocket::recvex(uint8_t* buffer, int32_t n, int32_t timeoutMs)
{
    SetTimeout(SO_RCVTIMEO, timeoutMs);
    for (int32_t received = 0; received < n;) {
        const int32_t result = recv(buffer + received, n - received);
        if (result < 1)
            return false;
        received += result;
    }
    return true;
}

bool ZqvSocket::recvex(uint8_t* buffer, int32_t n, std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    for (int32_t received = 0; received < n;) {
        const auto left = ceil<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0)
            return false;
        // Shrinks the descriptor's time-out to what is left; one that is shorter may end a call early, which
        // only repeats it.
        if (m_receiveTimeoutMs <= 0 || m_receiveTimeoutMs > left)
            SetTimeout(SO_RCVTIMEO, static_cast<int32_t>(left));
        const int32_t result = recv(buffer + received, n - received);
        // On a plain socket, EAGAIN means only the descriptor time-out ran out, not the deadline,
        // so the call is repeated; under TLS any negative result ends the receive.
        if (result < 0 && !m_tls.IsOpen() && (errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (result < 1)
            return false;
        received += result;
    }
    return true;
}

bool ZqvSocket::IsPeerClosed()
{
    if (!IsValid())
        return false;
    // Data already held by the TLS session is read without waiting on the socket.
    if (!m_tls.HasPending() && WaitFor(m_socket.load(), POLLIN, m_peerClosedWaitMs) <= 0)
        return false;
    uint8_t byte = 0;
    return recv(&byte, 1) < 1;
}

void ZqvSocket::close()
{
    m_tls.Close();
    std::lock_guard<std::mutex> lock(m_descriptorMutex);
    // Taking and closing the descriptor under the mutex means Shutdown never acts on a number that
    // close has released and the system may have reused; clearing the flag lets a later create and
    // connect work.
    const int fd = m_socket.exchange(-1);
    m_shutdownRequested.store(false);
    if (fd >= 0)
        ::close(fd);
}

void ZqvSocket::Shutdown()
{
    std::lock_guard<std::mutex> lock(m_descriptorMutex);
    // The flag is set before the descriptor is shut down, so a connect that has not started yet
    // fails at its flag check.
    m_shutdownRequested.store(true);
    const int fd = m_socket.load();
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

bool ZqvSocket::SetNoDelay(bool on)
{
    const int value = on ? 1 : 0;
    return ::setsockopt(m_socket.load(), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0;
}

// Time-out of each single send or receive call; 0 or less: no limit.
void ZqvSocket::SetTimeout(int option, int32_t ms)
{
    ms = ms > 0 ? ms : 0;
    int32_t& held = option == SO_SNDTIMEO ? m_sendTimeoutMs : m_receiveTimeoutMs;
    if (held == ms)
        return;
    timeval value {};
    value.tv_sec = ms / 1000;
    value.tv_usec = (ms % 1000) * 1000;
    // For example, 2500 ms becomes 2 s and 500000 µs. A failed setsockopt records the time-out as
    // unknown, so the next call tries again.
    held = ::setsockopt(m_socket.load(), SOL_SOCKET, option, &value, sizeof value) == 0 ? ms : kTimeoutUnknown;
}
