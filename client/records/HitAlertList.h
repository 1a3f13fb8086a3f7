#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The hit-alert types of the e-mail record travel as one comma-separated INI value.

inline constexpr std::size_t kHitAlertTypeWidth = 128;
// The value is read into a buffer of this many bytes.
inline constexpr int32_t kHitAlertValueBufferSize = 32784;

// The maximal runs of non-comma characters of text, in order; returns their number.
int32_t SplitString(std::string_view text, std::vector<std::string>& out);

// The first count entries (each kHitAlertTypeWidth bytes) joined by commas, empty entries adding nothing.
// False when count is negative or above capacity, or an entry cannot travel as INI text.
bool JoinHitAlertTypes(const char* entries, int32_t count, int32_t capacity, std::string& value);

// Fills the entries from a value: at most capacity pieces, each cut to kHitAlertTypeWidth - 1 bytes.
void ReadHitAlertTypes(std::string_view value, char* entries, int32_t capacity, int32_t& count);
