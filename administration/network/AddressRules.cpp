/*
 * Extracts octets from stored addresses and checks address texts as host addresses or netmasks,
 * each parsed by ParseIpv4 first.
 */
#include "administration/network/AddressRules.h"

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

} // namespace

uint8_t FirstOctet(uint32_t address)
{
    return static_cast<uint8_t>(address & 0xFF);
}

uint8_t LastOctet(uint32_t address)
{
    return static_cast<uint8_t>(address >> 24);
}

bool IsValidHostAddress(std::string_view text)
{
    const std::optional<uint32_t> address = ParseIpv4(text);
    if (!address || *address == 0 || *address == kAllOnes)
        return false;
    const uint8_t first = FirstOctet(*address);
    const uint8_t last = LastOctet(*address);
    return first >= 1 && first <= 254 && last >= 1 && last <= 254;
}

bool IsValidNetmask(std::string_view text)
{
    const std::optional<uint32_t> mask = ParseIpv4(text);
    return mask && *mask != 0 && *mask != kAllOnes && FirstOctet(*mask) != 0;
}
