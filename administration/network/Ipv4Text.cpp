/*
 * Parses and prints dotted quads with the first octet in the lowest byte, and judges text as a
 * host address or netmask by parsing it and then testing the number.
 */
#include "administration/network/Ipv4Text.h"

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

} // namespace

std::optional<uint32_t> ParseIpv4(std::string_view text)
{
    uint32_t address = 0;
    std::size_t i = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (i >= text.size() || text[i] != '.')
                return std::nullopt;
            ++i;
        }
        const std::size_t start = i;
        uint32_t value = 0;
        // The three-digit cap makes "1234" stop after "123", so the next character is not a dot
        // and the parse fails.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3)
            value = value * 10 + static_cast<uint32_t>(text[i++] - '0');
        const std::size_t digits = i - start;
        // Refuses an empty field, values over 255 and leading zeros such as "01"; a lone "0"
        // passes.
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0'))
            return std::nullopt;
        address |= value << (8 * octet);
    }
    if (i != text.size())
        return std::nullopt;
    return address;
}

std::string FormatIpv4(uint32_t address)
{
    std::string text;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0)
            text += '.';
        text += std::to_string((address >> (8 * octet)) & 0xFF);
    }
    return text;
}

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
