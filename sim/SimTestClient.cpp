/*
 * Opens one blocking TCP connection at construction and reads from it with recv calls bounded by
 * poll. A failed connect leaves the descriptor at -1 and keeps its errno for ConnectError. Once
 * recv reports end of stream or an error, m_ended stays set, and every later Read returns at once.
 */
#include "sim/SimTestClient.h"

#include "sim/SimByteWriter.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

SimTestClient::SimTestClient(const std::string& address, uint16_t port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &remote.sin_addr);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        m_error = errno;
        Close();
    }
}

SimTestClient::~SimTestClient()
{
    Close();
}

bool SimTestClient::Send(std::span<const uint8_t> bytes) const
{
    return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::vector<uint8_t> SimTestClient::Read(std::size_t n, int timeoutMs)
{
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    // Each poll waits up to timeoutMs again, so the limit applies per batch of bytes, not to the
    // whole read; on a timeout the bytes gathered so far are returned.
    while (!m_ended && bytes.size() < n) {
        pollfd fd { m_fd, POLLIN, 0 };
        if (::poll(&fd, 1, timeoutMs) <= 0)
            break;
        // Asks for no more than what remains of n, so Read(4) never consumes bytes that belong to
        // the next message.
        const ssize_t got = ::recv(m_fd, buffer, std::min(sizeof buffer, n - bytes.size()), 0);
        if (got <= 0) {
            m_ended = true;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::vector<uint8_t> SimTestClient::ReadUntilClosed(int timeoutMs)
{
    return Read(SIZE_MAX, timeoutMs);
}

bool SimTestClient::ClosedByPeer(int timeoutMs)
{
    // Drains and throws away everything until the end of the stream or a timeout; only m_ended
    // carries the answer.
    Read(SIZE_MAX, timeoutMs);
    return m_ended;
}

void SimTestClient::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::vector<uint8_t> SimRequestBytes(int32_t command, int32_t parameter, std::span<const uint8_t> payload)
{
    return SimByteWriter().I32(command).I32(parameter).Bytes(payload).Take();
}
