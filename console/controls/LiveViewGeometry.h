#pragma once
// Geometry of the live view, kept free of painting so that it can be checked on its own.

#include "console/controls/PictureFit.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

// Bytes of one row of a 24-bit picture, padded to a multiple of 4; 0 for a width out of range.
qint64 BgrRowStride(int width);

// Where a frame of frameWidth x |frameHeight| pixels lies when fitted into an area of the given size:
// aspect kept, centred, the bars beside it left over. Empty when either size is empty.
QRect FitFrameRect(QSize area, int frameWidth, int frameHeight);
// Where a still picture (a plate or overview picture) goes in a client area: fitted with its proportions
// into the area less 3 pixels on each side, centred across and 1 pixel below centre down. Empty when the
// area or the picture is empty.
QRect FitPictureRect(QSize client, int pictureWidth, int pictureHeight);

struct RulerTick {
    int y = 0;
    int left = 0; // the tick runs from left to the axis
    bool major = false; // long tick; only long ticks carry a label
    QString label; // empty on a long tick whose label is not shown
    QRect labelRect; // right-aligned label box
};

struct RulerLayout {
    int axisX = 0;
    int top = 0;
    int bottom = 0;
    std::vector<RulerTick> ticks;
};

// The pixel ruler at the right edge of the client rectangle for a frame of frameWidth x |frameHeight|:
// ticks every 50 frame rows, labels counting rows away from the middle every 100. Nothing (no ticks, a
// zero axis) when either size is empty.
RulerLayout ComputeRuler(QRect client, int frameWidth, int frameHeight);

// The aiming overlay's layout for a client area: its two bars and its three windows. Rectangles span
// from their left/top edge to their right/bottom edge (QRectF(rect) is the outline's path).
struct AimingLayout {
    QSize client;
    QPoint centre;
    QRect horizontalBar;
    QRect verticalBar;
    QRect top;
    QRect middle;
    QRect bottom;
};

AimingLayout ComputeAimingLayout(QSize client);
