#pragma once

#include <QKeyEvent>

// The mode editors end an edit only through their buttons: Return, Enter and Escape are taken and do
// nothing. True when the key was taken.
inline bool TakeDialogEndKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return true;
    default:
        return false;
    }
}
