#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers typed into the option dialogs' fields, read and written without the locale.
namespace FieldNumbers {

// A whole int32 number with optional blanks around it and an optional sign; none otherwise.
std::optional<int32_t> ParseWhole(std::string_view text);
// A finite decimal number with optional blanks around it and an optional sign; none otherwise.
std::optional<double> ParseDecimal(std::string_view text);
// A decimal number with up to 15 significant digits, the shortest form ("%.15g").
std::string FormatDecimal(double value);

// The prompts for a field that holds no number of its kind.
inline constexpr const char* kEnterWhole = "Please enter a whole number.";
inline constexpr const char* kEnterWholeNotNegative = "Please enter a whole number of 0 or more.";
inline constexpr const char* kEnterDecimal = "Please enter a number.";

} // namespace FieldNumbers
