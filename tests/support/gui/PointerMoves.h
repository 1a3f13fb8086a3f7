#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

// Moves the pointer, no button down, to a point of the view's viewport. The move goes straight to the viewport:
// offscreen, the platform makes no such moves of its own, so a test also checks that the view tracks the mouse.
inline void MovePointerTo(QAbstractItemView& view, QPoint at)
{
    QMouseEvent move(
        QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
}

inline void MovePointerOver(QAbstractItemView& view, const QModelIndex& index)
{
    MovePointerTo(view, view.visualRect(index).center());
}
