#pragma once

#include <string>

// A unit's text in a plain-text editor, so that it goes back byte for byte when the user changed nothing.
// Bytes that are not UTF-8 text (or hold a 0 byte, a lone CR or U+2029, which an editor cannot give back)
// are not edited.
class EditableText {
public:
    explicit EditableText(std::string text);

    bool Editable() const { return m_editable; }
    // The text for the editor (line feeds only); empty when not editable.
    const std::string& EditorText() const { return m_editorText; }
    // The bytes for the edited editor text: the original bytes when it is unchanged, else the text with the
    // original's line ending.
    std::string Result(const std::string& edited) const;

private:
    std::string m_original;
    std::string m_editorText;
    std::string m_lineEnding;
    bool m_editable = false;
};
