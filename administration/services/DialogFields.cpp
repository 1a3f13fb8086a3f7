/*
 * Binds line edits to record text. SetText keeps the record's bytes on the edit as a property
 * beside the shown text, and Text derives the bytes through ShownText from that property, falling
 * back to UTF-8 for an edit that SetText never filled.
 */
#include "administration/services/DialogFields.h"

#include "console/ShownText.h"
#include "platform/UiServices.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace DialogFields {

namespace {

// The bytes of the text an edit was given, kept with the edit.
constexpr const char* kGivenBytes = "givenBytes";

} // namespace

std::string Text(const QLineEdit* edit)
{
    const QVariant given = edit->property(kGivenBytes);
    if (!given.isValid())
        return edit->text().toStdString();
    return ShownText(given.toByteArray().toStdString()).Bytes(edit->text());
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setProperty(kGivenBytes, QByteArray::fromStdString(text));
    edit->setText(Q(text));
}

QString Q(const std::string& text)
{
    return WireText::FromWire(text);
}

void DigitsOnly(QLineEdit* edit)
{
    // The validator is parented to the edit, so it is destroyed with it; an empty text still
    // matches.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
}

void Integer(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), edit));
}

void Message(QWidget* parent, const std::string& text)
{
    UiServices::Current().ShowMessage(parent, Q(text));
}

} // namespace DialogFields
