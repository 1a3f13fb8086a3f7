/*
 * Wraps Linux descriptors for the simulated unit's ports. SimWakeup is a non-blocking eventfd used
 * as a shared stop signal, and SimSocket owns one non-blocking TCP socket. WaitFor polls the
 * socket beside the wakeup, so Set ends any wait at once, and WriteAll uses it when the send
 * buffer is full.
 */
#include "sim/SimSocket.h"

#include <cerrno>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

SimWakeup::SimWakeup()
    : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_fd < 0)
        throw std::runtime_error("eventfd failed");
}

SimWakeup::~SimWakeup()
{
    ::close(m_fd);
}

void SimWakeup::Set()
{
    const uint64_t one = 1;
    // Adds one to the counter, which keeps the eventfd readable for every poller until Reset.
    [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
}

void SimWakeup::Reset()
{
    uint64_t value = 0;
    // One read returns the whole counter and zeroes it, so two Sets need only one Reset; being
    // non-blocking, a Reset with nothing set returns at once.
    [[maybe_unused]] const ssize_t got = ::read(m_fd, &value, sizeof value);
}

SimSocket& SimSocket::operator=(SimSocket&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

SimSocket SimSocket::Listen(uint32_t address, uint16_t port, int& error)
{
    SimSocket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        error = errno;
        return {};
    }
    const int on = 1;
    // Lets a restarted port bind the same address while old connections linger.
    setsockopt(socket.m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(address);
    local.sin_port = htons(port);
    if (::bind(socket.m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0
        || ::listen(socket.m_fd, 16) != 0) {
        error = errno;
        return {};
    }
    error = 0;
    return socket;
}

SimSocket SimSocket::Accept() const
{
    // A non-blocking accept fails at once when nothing is pending, giving an invalid socket.
    SimSocket accepted(::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (accepted.IsOpen()) {
        const int on = 1;
        // Disables send coalescing so small messages leave at once.
        setsockopt(accepted.m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return accepted;
}

SimSocket::Wait SimSocket::WaitFor(short events, int timeoutMs, const SimWakeup& wakeup) const
{
    pollfd fds[2] = { { m_fd, events, 0 }, { wakeup.Fd(), POLLIN, 0 } };
    for (;;) {
        const int n = ::poll(fds, 2, timeoutMs);
        // An interrupted poll restarts with the full time-out.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? Wait::TimedOut : Wait::Woken;
        // The wakeup is checked first, so a set wakeup wins even when the socket is ready too.
        if (fds[1].revents != 0)
            return Wait::Woken;
        return Wait::Ready;
    }
}

long SimSocket::ReadAvailable(uint8_t* buffer, std::size_t n) const
{
    for (;;) {
        const ssize_t got = ::recv(m_fd, buffer, n, 0);
        if (got > 0)
            return got;
        if (got == 0)
            return -1;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

bool SimSocket::WriteAll(std::span<const uint8_t> bytes, int timeoutMs, const SimWakeup& wakeup) const
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE.
        const ssize_t sent = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent > 0) {
            done += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        if (WaitFor(POLLOUT, timeoutMs, wakeup) != Wait::Ready)
            return false;
    }
    return true;
}

void SimSocket::Shutdown() const
{
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

void SimSocket::ResetOnClose() const
{
    // Linger on with zero time: close discards unsent data and sends a reset.
    const linger abort { 1, 0 };
    if (m_fd >= 0)
        setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

void SimSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
