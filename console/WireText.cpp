/*
 * Converts between QString and the 8-bit texts of the wire. Reading stops at the first 0 byte and
 * falls back to ToUtf8 when the bytes are not UTF-8. Writing produces the UTF-8 bytes, optionally
 * checked against a field width.
 */
#include "console/WireText.h"

#include <cstring>

namespace WireText {

QString FromWire(const char* bytes, std::size_t size)
{
    const std::string_view text(bytes, strnlen(bytes, size));
    if (IsUtf8(text)) // the common case, without a copy
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::string utf8 = ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString FromWire(std::string_view bytes)
{
    return FromWire(bytes.data(), bytes.size());
}

std::optional<std::string> ToWire(const QString& text, std::size_t fieldSize)
{
    std::string bytes = ToWire(text);
    // The bytes need room for the terminating 0 byte, so for fieldSize 8 a 7-byte text fits and an
    // 8-byte one does not. An embedded 0 is refused because readers stop at it.
    if (fieldSize == 0 || bytes.size() >= fieldSize || bytes.find('\0') != std::string::npos)
        return std::nullopt;
    return bytes;
}

std::string ToWire(const QString& text)
{
    return text.toStdString();
}

} // namespace WireText
