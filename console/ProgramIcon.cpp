/*
 * Draws the program's icon and the view placeholder with QPainter at run time, so no image file is
 * needed. ProgramIcon renders IconPixmap once for each of four square sizes and collects them in
 * one QIcon, from which Qt chooses the nearest size. ViewPlaceholder scales its glyph to whatever
 * size it is given.
 */
#include "console/ProgramIcon.h"

#include <QPainter>

namespace {

QPixmap IconPixmap(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Every shape sits on a 16-unit grid scaled to the side. At side 48 a unit is 3 pixels, so the
    // outer disc has radius 15 and the inner disc radius 9.
    const qreal unit = side / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x4E, 0x79));
    painter.drawRoundedRect(QRectF(0, 0, side, side), 3 * unit, 3 * unit);
    painter.setBrush(QColor(0xE8, 0xEE, 0xF4));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), 5 * unit, 5 * unit);
    painter.setBrush(QColor(0x1F, 0x4E, 0x79));
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), 3 * unit, 3 * unit);
    painter.setBrush(QColor(0xF2, 0xA9, 0x00));
    // The small disc sits one unit right of and one unit above the centre.
    painter.drawEllipse(QPointF(side / 2.0 + unit, side / 2.0 - unit), unit, unit);
    return pixmap;
}

} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int side : { 16, 32, 48, 64 })
        icon.addPixmap(IconPixmap(side));
    return icon;
}

QPixmap ViewPlaceholder(QSize size)
{
    // A size that is zero or negative in either dimension falls back to 320x180.
    QPixmap pixmap(size.isEmpty() ? QSize(320, 180) : size);
    pixmap.fill(QColor(0x2B, 0x2F, 0x36));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(pixmap.width() / 2.0, pixmap.height() / 2.0);
    // r is an eighth of the shorter side. At 320x180, r is 22.5, so the outline is 72x45 and the
    // pen is 3.75 wide.
    const qreal r = std::min(pixmap.width(), pixmap.height()) / 8.0;
    painter.setPen(QPen(QColor(0x6B, 0x72, 0x7D), std::max(1.0, r / 6)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(centre.x() - 1.6 * r, centre.y() - r, 3.2 * r, 2 * r), r / 4, r / 4);
    painter.drawEllipse(centre, 0.6 * r, 0.6 * r);
    return pixmap;
}
