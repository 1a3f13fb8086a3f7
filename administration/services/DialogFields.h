#pragma once

#include <QString>

#include <string>

class QLabel;
class QLineEdit;
class QWidget;

// Small bindings of the site-service dialogs' widgets to their forms.
namespace DialogFields {

// The field's text as the records hold it: while the edit shows what SetText gave it, those bytes; else
// UTF-8.
std::string Text(const QLineEdit* edit);
void SetText(QLineEdit* edit, const std::string& text);
// A record's text for showing (WireText::FromWire).
QString Q(const std::string& text);
// Lets the edit take digits only.
void DigitsOnly(QLineEdit* edit);
// Lets the edit take an optional minus sign and digits.
void Integer(QLineEdit* edit);
// Shows a message through the program's UiServices.
void Message(QWidget* parent, const std::string& text);

} // namespace DialogFields
