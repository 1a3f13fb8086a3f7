#include "console/WireText.h"

#include <cstring>

namespace WireText {

QString FromWire(const char* bytes, std::size_t size)
{
    const std::string text = ToUtf8(std::string_view(bytes, strnlen(bytes, size)));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromWire(std::string_view bytes)
{
    return FromWire(bytes.data(), bytes.size());
}

std::optional<std::string> ToWire(const QString& text, std::size_t fieldSize)
{
    std::string bytes = ToWire(text);
    if (fieldSize == 0 || bytes.size() >= fieldSize || bytes.find('\0') != std::string::npos)
        return std::nullopt;
    return bytes;
}

std::string ToWire(const QString& text)
{
    return text.toStdString();
}

} // namespace WireText
