/*
 * Implements the descriptor owner, the loopback address check, the listener, the full-backlog
 * listener, the whole-buffer send and receive loops and the temporary folder used by socket tests.
 * Any setup failure aborts the process rather than returning an error.
 */
#include "tests/foundation/LoopbackPeer.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ScopedFd& ScopedFd::operator=(ScopedFd&& other) noexcept
{
    // The self-check keeps Reset from closing the descriptor that is about to be kept.
    if (this != &other) {
        // Reset closes the descriptor held so far before taking the other one's, and the source
        // gives up ownership so it is closed once only.
        Reset(other.m_fd);
        other.m_fd = -1;
    }
    return *this;
}

void ScopedFd::Reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

uint32_t LoopbackAddress(const char* dotted)
{
    in_addr address {};
    if (::inet_pton(AF_INET, dotted, &address) != 1 || (ntohl(address.s_addr) >> 24) != 127)
        std::abort();
    return address.s_addr;
}

namespace {

sockaddr_in SocketAddress(uint32_t address, uint16_t port)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = address;
    result.sin_port = htons(port);
    return result;
}

bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd entry { fd, events, 0 };
    // An interrupted poll restarts with the full timeout, so the total wait can exceed timeoutMs.
    // Any returned event counts as ready, error or hang-up included.
    int result;
    do
        result = ::poll(&entry, 1, timeoutMs);
    while (result < 0 && errno == EINTR);
    return result > 0;
}

} // namespace

LoopbackListener::LoopbackListener(const char* address, int backlog)
    : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    , m_address(LoopbackAddress(address))
{
    // Port 0 lets the kernel choose a free port, and getsockname reads the chosen port back into
    // the same structure.
    sockaddr_in bound = SocketAddress(m_address, 0);
    socklen_t length = sizeof bound;
    // A negative backlog skips listen, leaving a bound socket that refuses connections.
    if (::bind(m_fd.Get(), reinterpret_cast<const sockaddr*>(&bound), sizeof bound) != 0
        || ::getsockname(m_fd.Get(), reinterpret_cast<sockaddr*>(&bound), &length) != 0
        || (backlog >= 0 && ::listen(m_fd.Get(), backlog) != 0))
        std::abort();
    m_port = ntohs(bound.sin_port);
}

ScopedFd LoopbackListener::Accept(int timeoutMs)
{
    // Polling first keeps accept4 from blocking when no connection arrives within the timeout.
    if (!WaitFor(m_fd.Get(), POLLIN, timeoutMs))
        return ScopedFd();
    return ScopedFd(::accept4(m_fd.Get(), nullptr, nullptr, SOCK_CLOEXEC));
}

// With a backlog of 0 the queue takes one connection; attempts go on until one stays unanswered.
FullBacklogListener::FullBacklogListener()
    : m_listener("127.0.0.1", 0)
{
    // The eight sockets are non-blocking, so connect returns at once. A socket that becomes
    // writable within 200 ms counts as answered, and the first one that does not ends the
    // constructor. If all eight are answered, the process aborts.
    const sockaddr_in target = SocketAddress(m_listener.Address(), m_listener.Port());
    for (ScopedFd& queued : m_queued) {
        queued.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        ::connect(queued.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof target);
        if (!WaitFor(queued.Get(), POLLOUT, 200))
            return;
    }
    std::abort();
}

bool SendAll(int fd, const void* data, std::size_t n)
{
    const auto* bytes = static_cast<const char*>(data);
    while (n > 0) {
        // MSG_NOSIGNAL makes a closed peer produce an error return instead of SIGPIPE, which would
        // kill the test process.
        const ssize_t sent = ::send(fd, bytes, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // A return of 0 is also treated as failure, so the loop cannot spin without progress.
        if (sent <= 0)
            return false;
        bytes += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReadAll(int fd, void* buffer, std::size_t n)
{
    auto* bytes = static_cast<char*>(buffer);
    while (n > 0) {
        const ssize_t received = ::recv(fd, bytes, n, 0);
        if (received < 0 && errno == EINTR)
            continue;
        // A return of 0 means the peer closed the connection. The bytes already received stay in
        // the buffer, but the call still reports failure.
        if (received <= 0)
            return false;
        bytes += received;
        n -= static_cast<std::size_t>(received);
    }
    return true;
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zqv-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer and not a
    // copy.
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_path, ignored);
}
