/*
 * Converts between raw bytes and Base64 or hexadecimal text. Every result goes into a ZqvByteArray
 * that is cleared first and ends with one extra 0 byte. A negative length counts as zero, through
 * Count. The encoder packs 3 input bytes into 4 alphabet characters. The decoders collect digits
 * and then emit whole bytes.
 */
#include "foundation/ZqvCodec.h"

#include <cstddef>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 19 groups of 4 characters make the 76-character line.
constexpr int32_t kGroupsPerLine = 19;
constexpr int kNotInAlphabet = -1;

std::size_t Count(int32_t n)
{
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return kNotInAlphabet;
}

// Picks the 6-bit group at the given shift of a 24-bit value and maps it to its alphabet
// character.
uint8_t Sextet(uint32_t bits, int shift)
{
    return static_cast<uint8_t>(kAlphabet[(bits >> shift) & 0x3Fu]);
}

// Decimal digits count from '0'; every other character counts from 'A' = 10 after ASCII upper-casing.
int HexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        c = static_cast<unsigned char>(c - 'a' + 'A');
    // 55 is 'A' - 10, so 'F' gives 15 and 'f', after upper-casing, gives 15 too.
    return c - 55;
}

} // namespace

bool Base64Encode(const uint8_t* data, int32_t n, ZqvByteArray& out)
{
    if (data == nullptr)
        return false;
    const std::size_t size = Count(n);
    const std::size_t groups = size / 3;
    out.clear();
    // Room for the groups, two line-break bytes per full line, and up to 4 tail characters plus
    // the 0 byte.
    out.reserve(groups * 4 + groups / kGroupsPerLine * 2 + 5);
    for (std::size_t g = 0; g < groups; ++g) {
        const uint8_t* in = data + g * 3;
        // Example: "Man" is 0x4D 0x61 0x6E, which makes the 24 bits 0x4D616E and the characters
        // "TWFu".
        const uint32_t bits = static_cast<uint32_t>(in[0]) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[2];
        out.insert(out.end(), { Sextet(bits, 18), Sextet(bits, 12), Sextet(bits, 6), Sextet(bits, 0) });
        // Every full line ends with CR LF; a short last line gets none.
        if ((g + 1) % kGroupsPerLine == 0)
            out.insert(out.end(), { '\r', '\n' });
    }
    // One or two leftover bytes are padded with zero bits. Two leftover bytes give 3 characters
    // and one '='; one byte gives 2 characters and "==".
    const std::size_t rest = size - groups * 3;
    if (rest > 0) {
        const uint8_t* in = data + groups * 3;
        const uint32_t bits = static_cast<uint32_t>(in[0]) << 16 | (rest == 2 ? static_cast<uint32_t>(in[1]) << 8 : 0);
        out.insert(
            out.end(), { Sextet(bits, 18), Sextet(bits, 12), rest == 2 ? Sextet(bits, 6) : uint8_t { '=' }, '=' });
    }
    out.push_back(0);
    return true;
}

bool Base64Decode(const char* text, int32_t n, ZqvByteArray& out)
{
    // A null text leaves out holding just the 0 byte.
    out.assign(1, 0);
    if (text == nullptr)
        return false;
    out.clear();
    const std::size_t size = Count(n);
    out.reserve(size / 4 * 3 + 3);
    uint32_t bits = 0;
    int collected = 0;
    for (std::size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const int value = Base64Value(static_cast<unsigned char>(text[i]));
        // '=' padding, CR and LF all fall here, so they are skipped like any other foreign
        // character.
        if (value == kNotInAlphabet)
            continue;
        // Only the low 24 bits matter, because bits is reset after every fourth character.
        bits = bits << 6 | static_cast<uint32_t>(value);
        if (++collected == 4) {
            out.insert(out.end(),
                { static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits) });
            bits = 0;
            collected = 0;
        }
    }
    // The last 2 or 3 characters carry 1 or 2 whole bytes; a single one carries none.
    for (int shift = collected * 6 - 8; collected > 1 && shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(bits >> shift));
    // Example: "TWE=" leaves 3 characters collected. Shifts 10 and 2 give 77 'M' and 97 'a'.
    out.push_back(0);
    return true;
}

bool HexToBytes(const char* text, int32_t n, ZqvByteArray& out)
{
    out.clear();
    std::size_t size = text == nullptr ? 0 : Count(n);
    // The prefix is taken off only when at least two characters are counted, so "0x" alone yields
    // just the 0 byte.
    if (size >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
        size -= 2;
    }
    out.reserve(size / 2 + 1);
    // i + 1 < size stops before a lone last digit. Example: "0x1F" gives 16 * 1 + 15 = 31.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const int value
            = 16 * HexDigit(static_cast<unsigned char>(text[i])) + HexDigit(static_cast<unsigned char>(text[i + 1]));
        out.push_back(static_cast<uint8_t>(value)); // modulo 256
    }
    out.push_back(0);
    return true;
}
