#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

// The name a screen reader reads for a widget: its fixed accessible name, else its own text (a label's, a
// button's) or the text of the label it is the buddy of.
inline QString ScreenReaderName(QWidget* widget)
{
    QAccessibleInterface* accessible = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}
