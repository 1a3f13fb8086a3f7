#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Texts and numbers of the dialogs' fields on their way into and out of the records.

// The text of a record field: up to its first NUL, within its width.
template <std::size_t N> std::string FieldText(const char (&field)[N])
{
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

// True when text (bytes, UTF-8) fits a field of width N with its NUL and holds no NUL itself.
inline bool FitsField(std::string_view text, std::size_t width)
{
    return text.size() < width && text.find('\0') == std::string_view::npos;
}

// Copies a text that fits (FitsField) into the field, zero-filling the rest.
template <std::size_t N> void SetFieldText(char (&field)[N], std::string_view text)
{
    const std::size_t n = text.size() < N ? text.size() : N - 1;
    text.copy(field, n);
    for (std::size_t i = n; i < N; ++i)
        field[i] = '\0';
}

// The leading number of a field (blanks, an optional sign, digits) as an int32; none when it does not fit.
// An empty text or one without leading digits is 0, as the leading-number rule reads it.
std::optional<int32_t> ParseDigitsField(std::string_view text);

// "%d"
std::string FormatNumber(int32_t value);
// "%0.06f" without the locale; a value that is not finite gives none.
std::optional<std::string> FormatCoordinate(double value);
// The leading decimal number of a text (C locale), 0 when there is none.
double ParseCoordinate(std::string_view text);

// Equal when equal ignoring the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);
