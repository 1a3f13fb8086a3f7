#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

// A decoded picture as the view workers hand it over: 24-bit BGR rows, each padded to a multiple of 4
// bytes. The bits stay the caller's.
struct BgrFrame {
    const uint8_t* bits = nullptr;
    qint64 stride = 0;
    int width = 0;
    int rows = 0;
    bool bottomUp = true; // the first row in memory is the picture's bottom row
};

// Draws the frame upright into area of target, a 32-bit picture, stretched with averaging. A shrink by
// whole factors averages blocks of pixels in one pass over the rows, straight into the target; what
// remains is done by Qt's smooth scaling.
void StretchBgrFrame(const BgrFrame& frame, QImage& target, QRect area);
