/*
 * Converts between record fields and dialog text. It parses leading integers with an explicit
 * int32 bound, formats coordinates with six fixed decimals independent of the locale, and compares
 * names with ASCII case folding.
 */
#include "administration/services/FieldText.h"

#include "foundation/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

std::optional<int32_t> ParseDigitsField(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A negative number may reach 2147483648, so "-2147483648" fits while "2147483648" gives none.
    const int64_t limit
        = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    // Parsing stops at the first non-digit. Thus "12ab" gives 12, and "" or "-" gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The check runs after each digit, so value stays within int64 and the result can be cast
        // safely.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::string FormatNumber(int32_t value)
{
    return FormatInt(value);
}

std::optional<std::string> FormatCoordinate(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // A fixed-format double has at most about 309 integer digits plus six decimals, which fits 400
    // characters.
    std::array<char, 400> text {};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 6);
    if (result.ec != std::errc())
        return std::nullopt;
    return std::string(text.data(), result.ptr);
}

double ParseCoordinate(std::string_view text)
{
    // The copy supplies the terminating NUL that a string_view need not have.
    const std::string copy(text);
    return ParseLeadingDouble(copy.c_str());
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}
