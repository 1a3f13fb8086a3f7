#include "console/controls/EditorText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace EditorText {

void Show(QPlainTextEdit& edit, const std::string& text)
{
    edit.setPlainText(QString::fromStdString(text));
}

std::string Read(const QPlainTextEdit& edit)
{
    // The raw text's paragraph separators are the line breaks.
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

} // namespace EditorText
