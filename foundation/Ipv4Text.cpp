/*
 * Converts between dotted IPv4 text and a uint32 whose bytes in memory are the four numbers in
 * order. The bytes are moved with memcpy.
 */
#include "foundation/Ipv4Text.h"

#include <array>
#include <cstring>

std::optional<uint32_t> ParseIpv4(std::string_view text)
{
    std::array<uint8_t, 4> octets {};
    std::size_t at = 0;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (i > 0) {
            if (at == text.size() || text[at] != '.')
                return std::nullopt;
            ++at;
        }
        const std::size_t start = at;
        unsigned value = 0;
        // At most three digits are read per number, so "1234" leaves a fourth digit that fails the
        // next dot check or the end check.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3) {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
        }
        const std::size_t digits = at - start;
        // For example, "01" is refused for its leading zero and "256" for its value, while a lone
        // "0" passes.
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0'))
            return std::nullopt;
        octets[i] = static_cast<uint8_t>(value);
    }
    if (at != text.size())
        return std::nullopt;
    uint32_t address = 0;
    // memcpy keeps the first number in the first byte on any host byte order.
    std::memcpy(&address, octets.data(), sizeof address);
    return address;
}

std::string FormatIpv4(uint32_t address)
{
    uint8_t octets[4];
    std::memcpy(octets, &address, sizeof octets);
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(octets[i]);
    }
    return text;
}
