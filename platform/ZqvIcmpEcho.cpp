/*
 * Sends one ICMP echo request to an IPv4 address and waits for the matching reply. SendIcmpEcho
 * tries an ICMP datagram socket first and a raw socket after that, then builds the request with a
 * process-wide rising sequence number and sends it. It polls until the deadline and skips every
 * packet that is not an echo reply from the target carrying its identifier, sequence and data.
 * PingHost turns a dotted address or a resolved host name into an address and calls SendIcmpEcho.
 * Socket closes the descriptor on every return path.
 */
#include "platform/ZqvIcmpEcho.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kEchoRequest = 8;
constexpr uint8_t kEchoReply = 0;
// Type, code, checksum, identifier and sequence: 8 bytes in front of the echo data.
constexpr std::size_t kIcmpHeader = 8;
// The receive buffer; a longer packet is cut to this size and then fails the size comparison.
constexpr std::size_t kMaxPacket = 2048;
// Echo data beyond this is refused: one echo is a small packet.
constexpr int kMaxDataBytes = 1024;

// Atomic, so pings running at the same time on different threads take different sequence numbers;
// the unsigned counter wraps to 0 after 65535.
std::atomic<uint16_t> g_nextSequence { 1 };

// Owns the descriptor; a negative one, from a failed socket call, is stored but never closed.
class Socket {
public:
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Internet checksum: big-endian 16-bit words are summed, an odd last byte is padded with a zero
// low byte, carries are folded back in, and the result is complemented. For example, a sum of
// 0x1FFFE folds to 0xFFFF and is returned as 0x0000.
uint16_t Checksum(const uint8_t* data, std::size_t size)
{
    uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2 != 0)
        sum += static_cast<uint32_t>(data[size - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

uint16_t ReadBe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

void WriteBe16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

// The ICMP message of a received packet: a raw socket receives the IP header too, a datagram socket not.
bool IcmpMessage(const uint8_t* packet, std::size_t size, bool raw, const uint8_t*& icmp, std::size_t& icmpSize)
{
    std::size_t offset = 0;
    if (raw) {
        // The high nibble of the first byte is the IP version, which must be 4.
        if (size < 20 || (packet[0] >> 4) != 4)
            return false;
        // The low nibble counts 32-bit words in the header, so 0x45 gives 5 * 4 = 20 bytes.
        offset = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
        if (offset < 20 || offset > size)
            return false;
    }
    icmp = packet + offset;
    icmpSize = size - offset;
    return icmpSize >= kIcmpHeader;
}

} // namespace

IcmpEchoResult SendIcmpEcho(uint32_t address, const IcmpEchoSettings& settings)
{
    if (settings.dataBytes < 0 || settings.dataBytes > kMaxDataBytes)
        return IcmpEchoResult::CannotSend;
    int opened = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    // Raw mode is decided only by whether the datagram socket failed to open.
    const bool raw = opened < 0;
    if (raw)
        opened = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    const Socket socket(opened);
    const int fd = socket.Fd();
    if (fd < 0)
        return IcmpEchoResult::CannotSend;

    const int ttl = settings.timeToLive;
    if (::setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl) != 0)
        return IcmpEchoResult::CannotSend;

    sockaddr_in target {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = address; // first octet in the lowest byte: network order in memory

    // A datagram socket sets the identifier to its own port and gives it only replies that carry it.
    uint16_t identifier = static_cast<uint16_t>(::getpid());
    const uint16_t sequence = g_nextSequence.fetch_add(1);
    // The whole request is filled with dataByte, and the header bytes are overwritten below.
    std::vector<uint8_t> request(kIcmpHeader + static_cast<std::size_t>(settings.dataBytes), settings.dataByte);
    request[0] = kEchoRequest;
    request[1] = 0;
    // The checksum field must be zero while the checksum is computed, and it is written only after
    // that.
    WriteBe16(&request[2], 0);
    WriteBe16(&request[4], identifier);
    WriteBe16(&request[6], sequence);
    WriteBe16(&request[2], Checksum(request.data(), request.size()));
    if (::sendto(
            fd, request.data(), request.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target), sizeof target)
        < 0)
        return IcmpEchoResult::CannotSend;
    if (!raw) {
        sockaddr_in local {};
        socklen_t length = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
            return IcmpEchoResult::CannotSend;
        // The port is read after sendto, when the socket has one, and replies are then matched
        // against it instead of the process id.
        identifier = ntohs(local.sin_port);
    }

    const auto deadline = std::chrono::steady_clock::now() + settings.timeout;
    std::vector<uint8_t> packet(kMaxPacket);
    for (;;) {
        // The remaining time is recomputed on each pass, so skipped packets do not lengthen the
        // wait; less than 1 ms rounds down to 0 and ends the wait.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return IcmpEchoResult::NoReply;
        pollfd wait { fd, POLLIN, 0 };
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return IcmpEchoResult::NoReply;

        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        // MSG_DONTWAIT keeps the call from blocking if the packet that poll reported is gone.
        const ssize_t received = ::recvfrom(
            fd, packet.data(), packet.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return IcmpEchoResult::NoReply; // an ICMP error reported on the datagram socket
        }
        const uint8_t* icmp = nullptr;
        std::size_t icmpSize = 0;
        // Replies from other hosts are skipped; a raw socket receives all incoming ICMP, not just
        // replies to this echo.
        if (from.sin_addr.s_addr != address
            || !IcmpMessage(packet.data(), static_cast<std::size_t>(received), raw, icmp, icmpSize))
            continue;
        if (icmp[0] != kEchoReply || icmp[1] != 0 || ReadBe16(icmp + 4) != identifier || ReadBe16(icmp + 6) != sequence)
            continue;
        // A reply with the right identifier and sequence but a different size or payload is
        // skipped, and waiting continues.
        if (icmpSize == request.size()
            && std::memcmp(icmp + kIcmpHeader, request.data() + kIcmpHeader, request.size() - kIcmpHeader) == 0)
            return IcmpEchoResult::Reply;
    }
}

IcmpEchoResult PingHost(const std::string& host, const IcmpEchoSettings& settings)
{
    in_addr dotted {};
    // A dotted address needs no name lookup, and inet_pton already stores it in network order.
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1)
        return SendIcmpEcho(dotted.s_addr, settings);
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return IcmpEchoResult::CannotSend;
    // Only the first result is used, and the address is copied out before freeaddrinfo releases
    // the list.
    const uint32_t address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(found);
    return SendIcmpEcho(address, settings);
}
