/*
 * Converts the e-mail password between plain text and upper-case hexadecimal digits of its
 * scrambled bytes, using the foundation codec's scrambler and hex decoder.
 */
#include "client/records/PasswordField.h"

#include "foundation/ZqvCodec.h"

#include <vector>

bool EncodePasswordField(std::string_view plain, const ZqvScramblerKey& key, std::string& hex)
{
    hex.clear();
    if (plain.empty())
        return true;
    const auto n = static_cast<int32_t>(plain.size());
    std::vector<uint8_t> scrambled(plain.size());
    int32_t count = 0;
    // Only the first count scrambled bytes become digits, so the scrambler's count, not the input
    // size, sets the output length.
    if (!ScrambleBytes(key, reinterpret_cast<const uint8_t*>(plain.data()), n, scrambled.data(), count))
        return false;
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t byte = scrambled[static_cast<std::size_t>(i)];
        // The high nibble comes first, so a byte 0x3C becomes "3C".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return true;
}

bool DecodePasswordField(std::string_view hex, const ZqvScramblerKey& key, std::string& plain)
{
    plain.clear();
    ZqvByteArray bytes;
    HexToBytes(hex.data(), static_cast<int32_t>(hex.size()), bytes);
    // The codec's result ends with a 0 byte of its own.
    const int32_t n = bytes.empty() ? 0 : static_cast<int32_t>(bytes.size()) - 1;
    // When no bytes come before the codec's trailing 0, the unscrambler is never called, plain
    // stays empty and the call succeeds.
    if (n == 0)
        return true;
    std::vector<uint8_t> unscrambled(static_cast<std::size_t>(n));
    int32_t count = 0;
    if (!UnscrambleBytes(key, bytes.data(), n, unscrambled.data(), count))
        return false;
    plain.assign(reinterpret_cast<const char*>(unscrambled.data()), static_cast<std::size_t>(count));
    return true;
}
