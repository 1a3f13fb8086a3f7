#pragma once

#include <cstddef>
#include <string_view>

namespace TextPieces {

inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

inline std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Calls each(piece) for the pieces between delimiters; runs of delimiters give no empty pieces. Stops when
// each returns false.
template <typename Each> void ForEach(std::string_view text, char delimiter, Each each)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start && !each(text.substr(start, end - start)))
            return;
        start = end + 1;
    }
}

} // namespace TextPieces
