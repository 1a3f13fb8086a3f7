/*
 * Builds the request and reset-IP datagrams and reads a unit's reply into a MAC address plus its
 * network record. The codes are little-endian, while addresses are copied byte for byte and so
 * stay in network order.
 */
#include "administration/discovery/DiscoveryDatagrams.h"

#include "administration/update/DspInfo.h"
#include "foundation/ZqvLittleEndian.h"

#include <cstring>

#include <arpa/inet.h>

namespace Discovery {

Datagram BuildRequest(uint32_t localAddress)
{
    // Zeroed first, so every byte that is not written stays 0.
    Datagram datagram {};
    le::PutU32(datagram.data(), kRequestCode);
    // The socket address's port (0) stays zero at offset 4.
    std::memcpy(datagram.data() + 6, &localAddress, 4);
    return datagram;
}

Datagram BuildResetIp(const uint8_t (&mac)[6])
{
    Datagram datagram {};
    le::PutU32(datagram.data(), kResetIpCode);
    std::memcpy(datagram.data() + 4, mac, 6);
    std::memcpy(datagram.data() + 10, mac, 6);
    return datagram;
}

uint32_t Reply::Address() const
{
    uint32_t address = 0;
    // Offset 64 in the record is byte 74 of the datagram.
    std::memcpy(&address, ipStruct.data() + kIpStructAddressOffset, 4);
    return address;
}

uint32_t Reply::Mask() const
{
    uint32_t mask = 0;
    std::memcpy(&mask, ipStruct.data() + kIpStructMaskOffset, 4);
    return mask;
}

std::optional<Reply> ParseReply(std::span<const uint8_t> datagram)
{
    if (datagram.size() != kDatagramSize || le::GetU32(datagram.data()) != kReplyCode)
        return std::nullopt;
    Reply reply;
    std::memcpy(reply.mac, datagram.data() + 4, 6);
    // Copies datagram bytes 10 to 153.
    std::memcpy(reply.ipStruct.data(), datagram.data() + kIpStructOffset, kIpStructSize);
    return reply;
}

std::string DottedAddress(uint32_t networkOrder)
{
    in_addr address {};
    address.s_addr = networkOrder;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

Row RowOf(const Reply& reply)
{
    return { FormatMacAddress(reply.mac), DottedAddress(reply.Address()), DottedAddress(reply.Mask()) };
}

} // namespace Discovery
