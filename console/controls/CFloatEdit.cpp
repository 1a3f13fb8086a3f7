/*
 * Filters keyboard input and pastes into a numeric line edit, and converts between its text and a
 * double. keyPressEvent sends copy to QLineEdit, paste through OnPaste, editing and non-text keys
 * to QLineEdit, and every other typed character through OnChar. OnChar accepts only digits, one
 * point and a leading minus, and holds the decimal limit from Decimals(). GetValue and SetValue
 * read and write the text with '.' as the separator, whatever the Qt locale.
 */
#include "console/controls/CFloatEdit.h"

#include "foundation/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The leading number of text as atof reads it in the C locale; 0.0 when there is none or it is not a
// finite double.
double LeadingNumber(const QByteArray& text)
{
    const double value = ParseLeadingDouble(text.constData());
    return std::isfinite(value) ? value : 0.0;
}

bool IsEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

CFloatEdit::CFloatEdit(QWidget* parent, int decimals)
    : QLineEdit(parent)
    , m_nDecimals(decimals)
{
}

double CFloatEdit::GetValue() const
{
    QString value = text();
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    return LeadingNumber(value.toUtf8());
}

void CFloatEdit::SetValue(double value)
{
    // Room for the longest fixed text: the integer digits of the largest double (max_exponent10 +
    // 1), the sign, the point and kMaxDecimals decimals, with a few bytes spare.
    std::string buffer(static_cast<size_t>(std::numeric_limits<double>::max_exponent10 + kMaxDecimals + 8), '\0');
    const auto [last, error]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, Decimals());
    // A failed conversion leaves the field empty rather than holding a partial number.
    setText(error == std::errc() ? QString::fromLatin1(buffer.data(), last - buffer.data()) : QString());
}

int CFloatEdit::Decimals() const
{
    // m_nDecimals is public and may hold any value; clamping turns a negative one into 0 decimals
    // and a huge one into kMaxDecimals.
    return std::clamp(m_nDecimals, 0, kMaxDecimals);
}

void CFloatEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        OnPaste();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without text, such as arrows or Home, and the editing keys keep QLineEdit's own
    // behaviour.
    if (typed.isEmpty() || IsEditingKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // Other Ctrl combinations that carry text are swallowed, so they insert nothing.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    for (const QChar ch : typed)
        OnChar(ch);
}

void CFloatEdit::DeleteSelection()
{
    if (hasSelectedText())
        del();
}

void CFloatEdit::OnChar(QChar ch)
{
    const int decimals = Decimals();
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
        // A typed character replaces the selection first, as in a normal edit.
        DeleteSelection();
        const QString current = text();
        const qsizetype point = current.indexOf(QLatin1Char('.'));
        // Rejects a digit after the point once the decimal part is full. With 2 decimals, text
        // "3.14" and the cursor at the end, the decimal part is 4 - 1 - 1 = 2 digits, so the digit
        // is dropped; a digit typed before the point is still taken.
        if (point > 0 && cursorPosition() > point && current.size() - point - 1 >= decimals)
            return;
        insert(QString(ch));
    } else if (ch == QLatin1Char('.')) {
        DeleteSelection();
        if (text().contains(QLatin1Char('.')))
            return;
        insert(QStringLiteral("."));
        const QString current = text();
        // Typing the point in the middle cuts the decimals it creates. With 2 decimals, text
        // "12345" and the cursor after "1", the text becomes "1.2345", keep = 1 + 1 + 2 = 4, and
        // "45" is deleted, leaving "1.23".
        const auto keep = static_cast<int>(current.indexOf(QLatin1Char('.'))) + 1 + decimals;
        if (current.size() > keep) {
            setSelection(keep, static_cast<int>(current.size()) - keep);
            del();
        }
    } else if (ch == QLatin1Char('-')) {
        DeleteSelection();
        // A minus is taken only at the start, and only once.
        if (cursorPosition() == 0 && !text().contains(QLatin1Char('-')))
            insert(QStringLiteral("-"));
    }
}

void CFloatEdit::OnPaste()
{
    // Pastes only when the clipboard text starts with a nonzero number; the whole clipboard text
    // is then pasted, not just the number.
    if (LeadingNumber(QGuiApplication::clipboard()->text().toUtf8()) != 0.0)
        paste();
}
