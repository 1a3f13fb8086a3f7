/*
 * Converts between the e-mail record's array of fixed-width hit-alert entries and one
 * comma-separated text, using ZqvStrTok to split the text.
 */
#include "client/records/HitAlertList.h"

#include "client/records/RecordFields.h"
#include "foundation/ZqvStrTok.h"

#include <algorithm>
#include <cstring>

int32_t SplitString(std::string_view text, std::vector<std::string>& out)
{
    out.clear();
    ZqvStrTok tokens(std::string(text), ",");
    // The first empty token ends the loop, so the returned count is the number of tokens read
    // before it.
    for (std::string piece = tokens.NextToken(); !piece.empty(); piece = tokens.NextToken())
        out.push_back(std::move(piece));
    return static_cast<int32_t>(out.size());
}

bool JoinHitAlertTypes(const char* entries, int32_t count, int32_t capacity, std::string& value)
{
    value.clear();
    if (count < 0 || count > capacity)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string_view entry;
        // Every entry sits in its own 128-byte slot. One slot without a NUL, or holding CR or LF,
        // fails the whole join, and value then holds only the entries joined before it.
        if (!TravelableText(entries + static_cast<std::size_t>(i) * kHitAlertTypeWidth, kHitAlertTypeWidth, entry))
            return false;
        if (!value.empty())
            value += ',';
        value += entry;
    }
    return true;
}

void ReadHitAlertTypes(std::string_view value, char* entries, int32_t capacity, int32_t& count)
{
    std::vector<std::string> pieces;
    // Pieces beyond capacity are dropped; for example, five pieces with capacity 3 give count 3.
    // Entries past count keep their old bytes.
    count = std::min(SplitString(value, pieces), capacity);
    for (int32_t i = 0; i < count; ++i) {
        const std::string& piece = pieces[static_cast<std::size_t>(i)];
        char* entry = entries + static_cast<std::size_t>(i) * kHitAlertTypeWidth;
        // Cutting to 127 bytes means the memset leaves at least one trailing NUL in every entry
        // written.
        const std::size_t n = std::min(piece.size(), kHitAlertTypeWidth - 1);
        std::memset(entry, 0, kHitAlertTypeWidth);
        std::memcpy(entry, piece.data(), n);
    }
}
