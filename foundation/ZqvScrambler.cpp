/*
 * Scrambles bytes reversibly under a text key. BuildScrambleTable turns the key into a 256-entry
 * table, a length and a checksum. From these, the byte's index and the plain byte before it, Mask
 * derives a value that Run adds to scramble or subtracts to unscramble. Because each mask depends
 * on the previous plain byte, a buffer must be processed in order from its first byte.
 */
#include "foundation/ZqvScrambler.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace {

struct ScramblerTable {
    std::array<int64_t, 256> t {};
    int64_t length = 0; // entries before the first 0
    int64_t checksum = 0;
};

// Empty when the key is empty or the table starts with 0 (a key starting with a 0 byte).
std::optional<ScramblerTable> BuildScrambleTable(const ZqvScramblerKey& key)
{
    if (key.key.empty())
        return std::nullopt;
    const auto k = key.key.size();
    ScramblerTable table;
    auto& t = table.t;
    int64_t keySum = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        keySum += static_cast<unsigned char>(key.key[i % k]);
        t[i] = (static_cast<int64_t>(i) + keySum) % 256;
    }
    for (std::size_t m = 1; m < t.size(); ++m) {
        // For m above 127, t[255 - m] has already been rewritten by this same loop, so the pass
        // order is part of the result; changing it changes the table of every key.
        const int64_t s = std::max<int64_t>(t[m - 1], 1) * static_cast<int64_t>(m) + t[255 - m] * t[m - 1] + t[m];
        t[m] = s > 1 ? s % 256 : 1;
    }
    // This is 256 when no entry is 0. Mask takes indexes modulo this length, so refusing a zero
    // length keeps it from dividing by zero; every other modulus in Mask is at least 1.
    table.length = std::find(t.begin(), t.end(), 0) - t.begin();
    if (table.length == 0)
        return std::nullopt;
    table.checksum = std::accumulate(t.begin(), t.end(), int64_t { 0 }) % 256;
    if (table.checksum == 0)
        table.checksum = key.checksumSubstitute;
    return table;
}

// The value added to byte i, given the plain byte p before it.
uint8_t Mask(const ScramblerTable& table, int64_t i, int64_t p)
{
    const auto& t = table.t;
    const int64_t l = table.length;
    const int64_t c = table.checksum;
    const int64_t a = t[static_cast<std::size_t>(i % l)];
    const int64_t b = t[static_cast<std::size_t>((i + i % (a + 1)) % l)] + 1;
    const int64_t t1 = (t[static_cast<std::size_t>((a + i) % l)] * a) % b;
    const int64_t t2 = (t[static_cast<std::size_t>((c + i % (a + 1 + p) + i) % l)] + 1 + i % (p + 1)) % 256;
    const int64_t q = (p + i) % 2;
    const int64_t r = i % (((c + i) % 256) + 1);
    return static_cast<uint8_t>(t1 + t2 * q + r);
}

enum class Direction { Scramble, Unscramble };

bool Run(Direction direction, const ZqvScramblerKey& key, const uint8_t* in, int32_t n, uint8_t* out, int32_t& count)
{
    // Zeroed first so every failure reports count 0; a non-positive n succeeds with nothing
    // written, before the pointers are checked.
    count = 0;
    const std::optional<ScramblerTable> table = BuildScrambleTable(key);
    if (!table)
        return false;
    if (n <= 0)
        return true;
    if (in == nullptr || out == nullptr)
        return false;
    int64_t previousPlain = 0;
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t mask = Mask(*table, i, previousPlain);
        const uint8_t byte = in[i];
        const auto plain = direction == Direction::Scramble ? byte : static_cast<uint8_t>(byte - mask);
        out[i] = direction == Direction::Scramble ? static_cast<uint8_t>(byte + mask) : plain;
        // When unscrambling, the recovered byte rather than the input byte feeds the next mask, so
        // both directions derive the same mask sequence.
        previousPlain = plain;
    }
    count = n;
    return true;
}

} // namespace

bool ScrambleBytes(const ZqvScramblerKey& key, const uint8_t* plain, int32_t n, uint8_t* out, int32_t& count)
{
    return Run(Direction::Scramble, key, plain, n, out, count);
}

bool UnscrambleBytes(const ZqvScramblerKey& key, const uint8_t* scrambled, int32_t n, uint8_t* out, int32_t& count)
{
    return Run(Direction::Unscramble, key, scrambled, n, out, count);
}
