#include "administration/services/DialogFields.h"

#include "platform/UiServices.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace DialogFields {

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(Q(text));
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

void DigitsOnly(QLineEdit* edit)
{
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
