/*
 * Decides once, in the constructor, whether a unit's text can make a round trip through an editor.
 * It also remembers the text's line ending so that Result can restore it.
 */
#include "foundation/EditableText.h"

#include "foundation/WireUtf8.h"

#include <string_view>

namespace {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // Scans left to right without overlaps; for example "a\r\nb" with \r\n replaced by \n gives
    // "a\nb". The from pattern must not be empty.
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
    m_editable = WireText::IsUtf8(m_original) && m_original.find('\0') == std::string::npos
        && editor.find('\r') == std::string::npos && editor.find("\xe2\x80\xa9") == std::string::npos;
    if (m_editable)
        m_editorText = std::move(editor);
}

std::string EditableText::Result(const std::string& edited) const
{
    // Unchanged editor text gives back the original bytes, including mixed line endings.
    if (!m_editable || edited == m_editorText)
        return m_original;
    return m_lineEnding == "\n" ? edited : ReplaceAll(edited, "\n", m_lineEnding);
}
