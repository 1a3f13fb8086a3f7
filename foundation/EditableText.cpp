#include "foundation/EditableText.h"

#include <cstdint>
#include <string_view>

namespace {

// Valid UTF-8 without 0 bytes, overlong forms, surrogates or code points beyond U+10FFFF.
bool IsUtf8Text(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0;
        uint32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1Fu;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0Fu;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07u;
            minimum = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(extra))
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto follow = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((follow & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (follow & 0x3Fu);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
        out.append(text.substr(pos, hit - pos)).append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace

EditableText::EditableText(std::string text)
    : m_original(std::move(text))
    , m_lineEnding(m_original.find("\r\n") != std::string::npos ? "\r\n" : "\n")
{
    std::string editor = ReplaceAll(m_original, "\r\n", "\n");
    // The editor holds line feeds only and shows paragraph separators (U+2029) as line breaks.
    m_editable = IsUtf8Text(m_original) && editor.find('\r') == std::string::npos
        && editor.find("\xe2\x80\xa9") == std::string::npos;
    if (m_editable)
        m_editorText = std::move(editor);
}

std::string EditableText::Result(const std::string& edited) const
{
    if (!m_editable || edited == m_editorText)
        return m_original;
    return m_lineEnding == "\n" ? edited : ReplaceAll(edited, "\n", m_lineEnding);
}
