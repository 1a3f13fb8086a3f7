#pragma once

#include <ctime>
#include <string_view>

// The comparison rules of the report lists and the date texts of the record list. Dates are read and
// written with the list's own format, never with the user's regional conventions.

// "%m/%d/%Y %H:%M:%S": the record list's date column.
inline constexpr const char* kListDateFormat = "%m/%d/%Y %H:%M:%S";

// Reads a whole text in kListDateFormat (two-digit fields, four-digit year); false for anything else.
bool ParseListDate(std::string_view text, std::tm& out);

// The plain report list's order of two cell texts: both unsigned hexadecimal numbers (blanks and a 0x prefix
// allowed) by value; else both decimal numbers, each optionally followed by one "%", by value; else both
// dates by time; else as case-sensitive text. Negative, 0 or positive.
int CompareItems(std::string_view a, std::string_view b);

// The extended report list's order of two cells: both empty are equal; both dates compare by their rows'
// date keys as case-sensitive text; everything else as text ignoring case. Negative, 0 or positive.
int CompareCells(std::string_view a, std::string_view b, std::string_view keyA, std::string_view keyB);
