#pragma once

#include <string>

class QPlainTextEdit;

// The text of a plain-text editor as UTF-8 bytes, for texts that go back to the unit (see EditableText).
namespace EditorText {

void Show(QPlainTextEdit& edit, const std::string& text);
// Every character as typed (the plain text would turn no-break spaces into blanks), line feeds between lines.
std::string Read(const QPlainTextEdit& edit);

} // namespace EditorText
