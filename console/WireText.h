#pragma once

#include "foundation/WireUtf8.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The one conversion between the program's texts and the 8-bit texts of records, files and the wire. The
// program writes UTF-8; it reads UTF-8 and, for a text that is not, Windows-1252 (ToUtf8).
namespace WireText {

// A wire text: up to its first 0 byte, at most size bytes.
QString FromWire(const char* bytes, std::size_t size);
QString FromWire(std::string_view bytes);
// The bytes of text; none when they do not fit a field of fieldSize bytes with its terminating 0 byte.
std::optional<std::string> ToWire(const QString& text, std::size_t fieldSize);
// The bytes of text, for texts without a field width (addresses, paths, questions).
std::string ToWire(const QString& text);

} // namespace WireText
