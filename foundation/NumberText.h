#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Numbers of record and settings texts, written and read the same way under any locale.

// "%d"
std::string FormatInt(int32_t value);
// "%.02f"
std::string FormatFixed2(double value);

// The leading number of a text, as atoi reads it: blanks, an optional sign, then decimal digits up to the
// first other character; no digits give 0. Values beyond the int32 range saturate.
int32_t ParseLeadingInt(std::string_view text);
// The leading number of a text, as atof reads it in the C locale; none gives 0.
double ParseLeadingDouble(const char* text);
