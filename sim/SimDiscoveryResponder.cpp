/*
 * Runs a UDP discovery responder on its own thread. The constructor binds a loopback socket and
 * starts Serve, which polls until the destructor sets m_stop. Every datagram is stored, then
 * Answer acts on the 255-byte ones: a reset-IP datagram changes the address and mask, and a
 * request gets ReplyBytes' reply. m_mutex guards the settings, the received list and the reset
 * count for the accessors.
 */
#include "sim/SimDiscoveryResponder.h"

#include "sim/SimByteWriter.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 50;
constexpr uint32_t kRequest = 2008;
constexpr uint32_t kReply = 2009;
constexpr uint32_t kResetIp = 57;

std::array<uint8_t, 4> Octets(const std::string& dotted)
{
    std::array<uint8_t, 4> octets {};
    inet_pton(AF_INET, dotted.c_str(), octets.data());
    return octets;
}

uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    // The value is read little-endian, so a request starting D8 07 00 00 reads as 2008.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8
        | static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

SimDiscoveryResponder::SimDiscoveryResponder(const std::string& address, uint16_t port, SimDiscoverySettings settings)
    : m_settings(std::move(settings))
{
    in_addr in {};
    // ntohl puts the first octet in the top byte, so >> 24 compares that octet with 127.
    if (inet_pton(AF_INET, address.c_str(), &in) != 1 || (ntohl(in.s_addr) >> 24) != 127)
        throw std::invalid_argument("not a loopback address: " + address);
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr = in;
    local.sin_port = htons(port);
    socklen_t length = sizeof local;
    // getsockname reads back the bound port, which is how a port of 0 yields the one the system
    // chose.
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        if (m_fd >= 0)
            ::close(m_fd);
        throw std::runtime_error("the discovery responder cannot bind on " + address);
    }
    m_address = in.s_addr;
    m_port = ntohs(local.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

SimDiscoveryResponder::~SimDiscoveryResponder()
{
    m_stop = true;
    // Serve checks m_stop between polls of at most 50 ms, unless Answer is sleeping for delayMs.
    m_thread.join();
    ::close(m_fd);
}

std::array<uint8_t, SimDiscoveryResponder::kDatagram> SimDiscoveryResponder::ReplyBytes() const
{
    const std::lock_guard lock(m_mutex);
    SimByteWriter writer;
    // The fields total 154 bytes (4 + 6 + the 144-byte record), and the rest up to 255 is zeros.
    writer.U32(kReply)
        .Bytes(std::span<const uint8_t>(m_settings.mac, 6))
        .Text("unit-sim", 64)
        .Bytes(Octets(m_settings.address))
        .Bytes(Octets(m_settings.mask))
        .Text("Static", 64)
        .Bytes(Octets("192.168.1.1"))
        .Bytes(Octets("192.168.1.1"));
    writer.Zeros(kDatagram - writer.Size());
    std::array<uint8_t, kDatagram> reply {};
    std::memcpy(reply.data(), writer.View().data(), kDatagram);
    return reply;
}

void SimDiscoveryResponder::Serve()
{
    std::vector<uint8_t> buffer(512);
    while (!m_stop) {
        pollfd entry { m_fd, POLLIN, 0 };
        if (::poll(&entry, 1, kPollMs) <= 0)
            continue;
        sockaddr_in sender {};
        socklen_t length = sizeof sender;
        const ssize_t n = ::recvfrom(
            m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &length);
        if (n < 0)
            continue;
        // recvfrom cuts a longer datagram to the 512-byte buffer, and n is the count kept.
        std::vector<uint8_t> datagram(buffer.begin(), buffer.begin() + n);
        {
            const std::lock_guard lock(m_mutex);
            m_received.push_back(datagram);
        }
        Answer(datagram, sender.sin_addr.s_addr);
    }
}

void SimDiscoveryResponder::Answer(const std::vector<uint8_t>& request, uint32_t senderAddress)
{
    if (request.size() != kDatagram)
        return;
    const uint32_t code = ReadU32(request, 0);
    if (code == kResetIp) {
        const std::lock_guard lock(m_mutex);
        // The MAC must appear at both offset 4 and offset 10; any other reset-IP datagram is
        // ignored.
        if (std::memcmp(request.data() + 4, m_settings.mac, 6) == 0
            && std::memcmp(request.data() + 10, m_settings.mac, 6) == 0) {
            m_settings.address = kResetAddress;
            m_settings.mask = kResetMask;
            ++m_resets;
        }
        return;
    }
    if (code != kRequest)
        return;
    // The settings are copied and the lock released, because ReplyBytes takes m_mutex itself and
    // the delay should not block the accessors.
    SimDiscoverySettings settings;
    {
        const std::lock_guard lock(m_mutex);
        settings = m_settings;
    }
    uint32_t console = 0;
    std::memcpy(&console, request.data() + 6, 4);
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = console != 0 ? console : senderAddress;
    peer.sin_port = htons(settings.replyPort);
    if (settings.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(settings.delayMs));
    const auto reply = ReplyBytes();
    const auto send = [&](const uint8_t* bytes, std::size_t n) {
        ::sendto(m_fd, bytes, n, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    };
    if (settings.extraReplyLength > 0) {
        // The odd reply starts with the proper reply's bytes: a length of 100 keeps its first 100,
        // and a length of 300 adds 45 bytes of 0xEE after the 255.
        std::vector<uint8_t> odd(settings.extraReplyLength, 0);
        std::memcpy(odd.data(), reply.data(), std::min(odd.size(), reply.size()));
        if (odd.size() > reply.size())
            std::fill(odd.begin() + kDatagram, odd.end(), uint8_t { 0xEE });
        send(odd.data(), odd.size());
    }
    // These are sent after the odd reply; copies of 0 sends no proper reply, and sendto failures
    // are ignored.
    for (int i = 0; i < settings.copies; ++i)
        send(reply.data(), reply.size());
}

std::vector<std::vector<uint8_t>> SimDiscoveryResponder::Received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

std::string SimDiscoveryResponder::CurrentAddress() const
{
    const std::lock_guard lock(m_mutex);
    return m_settings.address;
}

int SimDiscoveryResponder::Resets() const
{
    const std::lock_guard lock(m_mutex);
    return m_resets;
}
