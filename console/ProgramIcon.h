#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The program's icon: a lens in a rounded square.
QIcon ProgramIcon();

// What a view shows until its first picture: a dark panel with a camera glyph.
QPixmap ViewPlaceholder(QSize size);
