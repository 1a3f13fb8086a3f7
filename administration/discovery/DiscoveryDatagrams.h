#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The discovery and reset-IP datagrams: 255 bytes each, little-endian codes, addresses in network order.
namespace Discovery {

constexpr std::size_t kDatagramSize = 255;
constexpr uint16_t kPort = 65535;
constexpr uint32_t kRequestCode = 2008;
constexpr uint32_t kReplyCode = 2009;
constexpr uint32_t kResetIpCode = 57;
constexpr std::size_t kIpStructOffset = 10;
constexpr std::size_t kIpStructSize = 144;
constexpr std::size_t kIpStructAddressOffset = 64;
constexpr std::size_t kIpStructMaskOffset = 68;

using Datagram = std::array<uint8_t, kDatagramSize>;

// code 2008, then the local socket address (port 0, the IPv4 address, 8 zero bytes), zero to the end.
Datagram BuildRequest(uint32_t localAddress);
// code 57, the MAC address twice, zero to the end.
Datagram BuildResetIp(const uint8_t (&mac)[6]);

// A unit's reply: its MAC address and its network record.
struct Reply {
    uint8_t mac[6] = {};
    std::array<uint8_t, kIpStructSize> ipStruct {};

    uint32_t Address() const; // network order
    uint32_t Mask() const; // network order
};
// A reply is exactly 255 bytes with the code 2009; anything else is none.
std::optional<Reply> ParseReply(std::span<const uint8_t> datagram);

// A list row: the MAC text and the dotted address and mask.
struct Row {
    std::string mac;
    std::string address;
    std::string mask;
};
Row RowOf(const Reply& reply);
std::string DottedAddress(uint32_t networkOrder);

} // namespace Discovery
