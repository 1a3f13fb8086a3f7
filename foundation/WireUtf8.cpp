/*
 * Turns the unit's and record files' 8-bit texts into UTF-8. IsUtf8 checks the whole text first;
 * only when that fails does ToUtf8 rebuild it byte by byte through the Windows-1252 table and
 * AppendUtf8. No state is kept between calls.
 */
#include "foundation/WireUtf8.h"

#include <cstddef>
#include <cstdint>

namespace {

// Windows-1252 from 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned and keep their value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

// Encodes one code point below U+10000 in 1 to 3 bytes; 0x20AC, for example, becomes E2 82 AC.
void AppendUtf8(std::string& text, char16_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

namespace WireText {

bool IsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0;
        uint32_t minimum = 0;
        // The lead byte sets how many continuation bytes follow and the smallest code point that
        // length may hold. Any other byte with the top bit set, such as a stray continuation byte
        // or F8 to FF, makes the text invalid.
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1Fu;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0Fu;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07u;
            minimum = 0x10000;
        } else {
            return false;
        }
        // Rejects a sequence cut off by the end of the text, e.g. a lead E2 with only one byte
        // after it.
        if (bytes.size() - i <= static_cast<std::size_t>(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto follow = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((follow & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (follow & 0x3Fu);
        }
        // Overlong forms land below their minimum: C0 80 decodes to 0, which is under 0x80, and is
        // refused.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string ToUtf8(std::string_view bytes)
{
    if (IsUtf8(bytes))
        return std::string(bytes);
    std::string text;
    // Twice the size covers bytes that become one or two UTF-8 bytes; 0x80 to 0x9F may need three,
    // and the string grows for them.
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        // Bytes below 0x80 and from 0xA0 up keep their value as a code point; 0xE9, for example,
        // becomes U+00E9, written C3 A9.
        AppendUtf8(text, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char16_t>(c));
    }
    return text;
}

} // namespace WireText
