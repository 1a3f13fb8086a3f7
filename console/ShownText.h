#pragma once

#include "console/WireText.h"

#include <QString>

#include <string>
#include <utility>

// A record text from the unit as a field shows it. While the field still shows what it was given, the unit's
// own bytes go back, so a text that is not UTF-8 (shown as read as Windows-1252) survives an unchanged field
// byte for byte.
class ShownText {
public:
    ShownText() = default;
    explicit ShownText(std::string bytes)
        : m_bytes(std::move(bytes))
        , m_shown(WireText::FromWire(m_bytes))
    {
    }

    const QString& Shown() const { return m_shown; }
    // The bytes of what the field shows now.
    std::string Bytes(const QString& now) const { return now == m_shown ? m_bytes : WireText::ToWire(now); }

private:
    std::string m_bytes;
    QString m_shown;
};
