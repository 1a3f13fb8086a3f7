#pragma once

#include <string>
#include <string_view>

// The 8-bit texts of the unit and of record files as UTF-8: a text that is UTF-8 as a whole stays as it is,
// any other is read byte by byte as Windows-1252 (its five unassigned bytes as the code points of the same
// value), so every text shows and writes as valid UTF-8.
namespace WireText {

// Valid UTF-8: no overlong forms, surrogates or code points beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);
std::string ToUtf8(std::string_view bytes);

} // namespace WireText
