/*
 * Parses and formats the dialogs' numbers with std::from_chars and std::to_chars, which ignore the
 * locale. Before parsing, it trims spaces and tabs and drops one leading plus sign, which
 * from_chars would refuse.
 */
#include "settings/engineoptions/FieldNumbers.h"

#include <charconv>
#include <cmath>

namespace FieldNumbers {
namespace {

// The text without blanks around it and without a leading "+".
std::string_view Bare(std::string_view text)
{
    // Only spaces and tabs count as blanks; a lone "+" becomes empty and ParseAll refuses it.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

template <class T> std::optional<T> ParseAll(std::string_view text)
{
    text = Bare(text);
    T value {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be used. "12x" stops at the x, and "99999999999" gives
    // result_out_of_range for int32, so both yield no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int32_t> ParseWhole(std::string_view text)
{
    return ParseAll<int32_t>(text);
}

std::optional<double> ParseDecimal(std::string_view text)
{
    const auto value = ParseAll<double>(text);
    // from_chars for double accepts "inf" and "nan", so those are refused here.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::string FormatDecimal(double value)
{
    char text[64];
    // General format with precision 15 matches "%.15g": for example, 1.2f widened to double gives
    // "1.20000004768372". If to_chars reports an error, the result is an empty string.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace FieldNumbers
