#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The fixed-width text fields of records: a field of width N holds at most N - 1 bytes and a 0 byte.
namespace RecordText {

// The field's text: up to its first 0 byte, within its width.
inline std::string Get(const char* field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

// Whether text fits a field of that width with its 0 byte, and holds no 0 byte itself.
inline bool Fits(std::string_view text, std::size_t width)
{
    return text.size() < width && text.find('\0') == std::string_view::npos;
}

// Copies text into the field (cut to width - 1 bytes) and zero-fills the rest.
inline void Set(char* field, std::size_t width, std::string_view text)
{
    std::memset(field, 0, width);
    text.copy(field, std::min(text.size(), width - 1));
}

// Whether two fields of one width hold the same text.
inline bool Same(const char* a, const char* b, std::size_t width)
{
    return strncmp(a, b, width) == 0;
}

// The problem text for a field's text that does not fit: "<what> is too long: at most <width - 1> bytes."
inline std::string TooLong(std::string_view what, std::size_t width)
{
    return std::string(what) + " is too long: at most " + std::to_string(width - 1) + " bytes.";
}

} // namespace RecordText
