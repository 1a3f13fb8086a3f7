#include "administration/shell/Utf8ChunkDecoder.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the sequence a lead byte starts; 0 for a byte that cannot start one.
std::size_t SequenceLength(uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the byte at position 1 of a sequence may follow lead (excludes overlongs, surrogates and
// values above U+10FFFF); later bytes only need to be continuation bytes.
bool SecondByteValid(uint8_t lead, uint8_t second)
{
    if ((second & 0xC0) != 0x80)
        return false;
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}

} // namespace

std::string Utf8ChunkDecoder::Decode(std::string_view chunk)
{
    std::string bytes = std::move(m_pending);
    m_pending.clear();
    bytes.append(chunk);
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[at]);
        const std::size_t length = SequenceLength(lead);
        if (length == 0) {
            out += kReplacement;
            ++at;
            continue;
        }
        std::size_t valid = 1; // bytes of the sequence that are fine so far
        while (valid < length && at + valid < bytes.size()) {
            const auto next = static_cast<uint8_t>(bytes[at + valid]);
            const bool ok = valid == 1 ? SecondByteValid(lead, next) : (next & 0xC0) == 0x80;
            if (!ok)
                break;
            ++valid;
        }
        if (valid == length) {
            out.append(bytes, at, length);
            at += length;
        } else if (at + valid == bytes.size()) {
            m_pending.assign(bytes, at, valid); // the rest may come with the next chunk
            break;
        } else {
            out += kReplacement;
            at += valid;
        }
    }
    return out;
}

std::string Utf8ChunkDecoder::Finish()
{
    const bool truncated = !m_pending.empty();
    m_pending.clear();
    return truncated ? std::string(kReplacement) : std::string();
}
