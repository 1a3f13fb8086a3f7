/*
 * Maps board names to update-file classes, and converts MAC addresses between six bytes and
 * dash-joined hexadecimal text. The update worker calls BoardClassOf on a name reported by the
 * unit, and ParseMacAddress on a target's stored MAC text.
 */
#include "administration/update/DspInfo.h"

#include <cctype>
#include <charconv>
#include <cstring>

int BoardClassOf(std::string_view boardName)
{
    // Names in this list and the next are compared case-sensitively, so a name in different case
    // falls through to class 2.
    if (boardName == "Bellmir-M" || boardName == "Bellmir-T" || boardName == "Tamsel VS-8")
        return 1;
    if (boardName == "VarnixSD" || boardName == "Ubuntu" || boardName == "RaspberryPI")
        return 3;
    constexpr std::string_view jetson = "JetsonNano";
    // Only this one name is compared without regard to case, character by character after tolower.
    if (boardName.size() == jetson.size()) {
        bool same = true;
        for (std::size_t i = 0; i < jetson.size(); ++i)
            same = same
                && std::tolower(static_cast<unsigned char>(boardName[i]))
                    == std::tolower(static_cast<unsigned char>(jetson[i]));
        if (same)
            return 3;
    }
    return 2;
}

std::string FormatMacAddress(const uint8_t (&mac)[6])
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text += '-';
        // The high digit is written only for bytes of 16 or more: 0x0E gives "E", while 0xC2 gives
        // "C2".
        if (mac[i] >= 16)
            text += digits[mac[i] >> 4];
        text += digits[mac[i] & 15];
    }
    return text;
}

bool ParseMacAddress(std::string_view text, uint8_t (&mac)[6])
{
    uint8_t bytes[6] = {};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != '-')
                return false;
            ++at;
        }
        std::size_t end = at;
        // A group takes at most two hex digits, so "050-..." fails: after "05" the next character
        // must be '-'.
        while (end < text.size() && end - at < 2 && std::isxdigit(static_cast<unsigned char>(text[end])))
            ++end;
        unsigned value = 0;
        if (end == at || std::from_chars(text.data() + at, text.data() + end, value, 16).ec != std::errc())
            return false;
        bytes[i] = static_cast<uint8_t>(value);
        at = end;
    }
    if (at != text.size())
        return false;
    // mac is written only after all six groups and the end check pass, so on false it is
    // unchanged.
    std::memcpy(mac, bytes, sizeof bytes);
    return true;
}
