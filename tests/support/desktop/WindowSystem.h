#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// What the X server holds of the program's windows, as the window manager and the desktop read it (with
// xprop). Each reads the top-level window of the widget given.
namespace WindowSystem {

// The atoms of the window's _NET_WM_STATE.
QStringList States(const QWidget& widget);
// The window's _NET_WM_NAME: the title the desktop shows.
QString Title(const QWidget& widget);
// The program's and every other client window as the window manager stacks them, bottom to top.
QList<WId> Stacking();
// True when the window manager stacks upper's window above lower's.
bool IsAbove(const QWidget& upper, const QWidget& lower);

} // namespace WindowSystem
