#pragma once
// Frames for the live-view tests: 24-bit BGR rows as the view workers hand them over.

#include "console/controls/LiveViewGeometry.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The bits of a frame whose upright pixel (x, y) is colour(x, y); rows padded to 4 bytes with a value
// that would show, stored bottom row first or top row first.
inline std::vector<uint8_t> MakeBgrFrame(
    int width, int rows, bool bottomUp, const std::function<QRgb(int, int)>& colour)
{
    const qint64 stride = BgrRowStride(width);
    std::vector<uint8_t> bits(static_cast<size_t>(stride * rows), 0xEE);
    for (int y = 0; y < rows; ++y) {
        const int memoryRow = bottomUp ? rows - 1 - y : y;
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &bits[static_cast<size_t>(memoryRow * stride + 3 * x)];
            const QRgb c = colour(x, y);
            pixel[0] = static_cast<uint8_t>(qBlue(c));
            pixel[1] = static_cast<uint8_t>(qGreen(c));
            pixel[2] = static_cast<uint8_t>(qRed(c));
        }
    }
    return bits;
}

inline std::vector<uint8_t> SolidBgrFrame(int width, int rows, QRgb colour)
{
    return MakeBgrFrame(width, rows, true, [colour](int, int) { return colour; });
}

// The two row orders, for parameterised tests.
struct OrientationCase {
    const char* name;
    bool bottomUp;
};

inline std::ostream& operator<<(std::ostream& out, const OrientationCase& c)
{
    return out << c.name;
}

inline auto Orientations()
{
    return ::testing::Values(OrientationCase { "BottomRowFirst", true }, OrientationCase { "TopRowFirst", false });
}

inline std::string OrientationName(const ::testing::TestParamInfo<OrientationCase>& param)
{
    return param.param.name;
}
