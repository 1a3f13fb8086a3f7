/*
 * Geometry for the live view, worked out as plain rectangles and numbers with no painting. It
 * covers the padded row size of a 24-bit picture, where a frame or still picture sits inside an
 * area with its aspect kept, the pixel ruler's ticks and labels, and the aiming overlay's bars and
 * windows. FitFrameRect goes through FitFrameBox, so Qt and non-Qt callers get the same rectangle.
 * Each function returns an empty result when a size is empty or out of range.
 */
#include "console/controls/LiveViewGeometry.h"

#include <cmath>
#include <cstdlib>

namespace {

// A rectangle given by its exclusive right and bottom edges.
QRect EdgeRect(int left, int top, int right, int bottom)
{
    // EdgeRect(10, 20, 30, 25) gives a QRect at (10, 20) that is 20 wide and 5 high.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

qint64 BgrRowStride(int width)
{
    if (width <= 0 || width > kMaxFrameSide)
        return 0;
    // Each pixel is 24 bits, and the row is rounded up to whole 32-bit words. For width 5: (120 +
    // 31) / 32 = 4 words, so 16 bytes instead of 15.
    return ((static_cast<qint64>(width) * 24 + 31) / 32) * 4;
}

QRect FitFrameRect(QSize area, int frameWidth, int frameHeight)
{
    const PictureBox box = FitFrameBox(area.width(), area.height(), frameWidth, frameHeight);
    // An empty box becomes a null QRect rather than a zero-sized rectangle at the box's offset.
    return box.Empty() ? QRect() : QRect(box.x, box.y, box.width, box.height);
}

QRect FitPictureRect(QSize client, int pictureWidth, int pictureHeight)
{
    const qint64 areaWidth = client.width() - 6;
    const qint64 areaHeight = client.height() - 6;
    const qint64 height = std::abs(static_cast<qint64>(pictureHeight));
    if (areaWidth <= 0 || areaHeight <= 0 || !FrameSizeUsable(pictureWidth, pictureHeight))
        return {};
    qint64 width = areaWidth;
    qint64 fittedHeight = areaHeight;
    // Cross-multiplying in qint64 compares the two aspects without division or overflow. For a
    // client of 406x306 and a picture of 800x600, the area is 400x300 and 240000 is not greater
    // than 240000. So the height is 400*600/800 = 300 and the width stays 400, giving QRect(3, 1,
    // 400, 300).
    if (areaWidth * height > pictureWidth * areaHeight)
        width = areaHeight * pictureWidth / height;
    else
        fittedHeight = areaWidth * height / pictureWidth;
    return QRect(static_cast<int>((areaWidth - width) / 2 + 3), static_cast<int>((areaHeight - fittedHeight) / 2 + 1),
        static_cast<int>(width), static_cast<int>(fittedHeight));
}

RulerLayout ComputeRuler(QRect client, int frameWidth, int frameHeight)
{
    RulerLayout ruler;
    const int left = client.left();
    const int top = client.top();
    const int right = left + client.width();
    const int bottom = top + client.height();
    const int width = client.width();
    const int height = client.height();
    if (width <= 0 || height <= 0 || !FrameSizeUsable(frameWidth, frameHeight))
        return ruler;

    const double frameRows = std::abs(frameHeight);
    const double frameAspect = frameWidth / frameRows;
    // A client wider than the frame's aspect keeps its full height. A narrower one shows width /
    // aspect rows, and the ruler covers only that band, with margin above and below.
    const double shownHeight = static_cast<double>(width) / height <= frameAspect ? width / frameAspect : height;
    const int margin = static_cast<int>((height - shownHeight) * 0.5);
    const int y0 = top + margin;
    const int y1 = bottom - margin;
    const int shown = y1 - y0;
    if (shown <= 0)
        return ruler;

    // With 40 units over the shown band, a band of 640 pixels or more (unit over 15) halves the
    // unit, shifts the labels and labels every long tick.
    int unit = shown / 40;
    int shiftX = 0;
    int shiftY = 0;
    bool everyLabel = false;
    if (unit > 15) {
        unit /= 2;
        shiftX = 10;
        shiftY = 7;
        everyLabel = true;
    }
    ruler.axisX = right - unit;
    ruler.top = y0;
    ruler.bottom = y1;

    // step: the on-screen distance of 50 frame rows
    const double step = (static_cast<double>(height - 2 * margin) / frameRows) * 50.0;
    const double steps = shown / step;
    const double fraction = steps - std::floor(steps);
    const auto wholeSteps = static_cast<long long>(steps);
    // The first tick is moved down by part of the leftover fraction of a step. The rule differs
    // for an odd and an even number of whole steps.
    const double firstOffset = wholeSteps % 2 == 1 ? fraction * 0.5 * step + 0.5 * step : fraction * 0.5 * step * 0.5;
    const int firstY = y0 + static_cast<int>(std::round(firstOffset));

    // Example with client (0,0,400,400) and frame 800x600. The shown band is 300 pixels with
    // margin 50, unit 7 and step 25. That gives 12 whole steps, so firstY is 50 and value is 300.
    // Because 300 is under 400, every long tick is labelled.
    int value = static_cast<int>(shown / (4 * step)) * 100;
    if (value < 400)
        everyLabel = true;
    // Continuing the example: 12 % 4 is 0, so the first tick is long. Ticks fall at y = 50, 75,
    // ... 325, and the loop stops at 350. The long ticks read 300, 200, 100, 0, 100, 200, with 0
    // at y = 200, the band's middle.
    bool major = wholeSteps % 4 < 2;
    for (int i = 0;; ++i) {
        const int y = firstY + static_cast<int>(std::round(i * step));
        if (y - margin >= shown)
            break;
        RulerTick tick;
        tick.y = y;
        tick.major = major;
        tick.left = right - (major ? 3 : 2) * unit;
        if (major) {
            if (everyLabel || value % 200 == 0)
                tick.label = QString::number(std::abs(value));
            tick.labelRect = EdgeRect(left, y - shiftY - 9, right - left - 18 - unit + shiftX, bottom);
            // Value drops by 100 on each long tick, which is two steps, or 100 frame rows.
            value -= 100;
        }
        ruler.ticks.push_back(tick);
        // Ticks alternate long and short, so labels are 50 frame rows apart as counted in steps.
        major = !major;
    }
    return ruler;
}

AimingLayout ComputeAimingLayout(QSize client)
{
    const int cw = client.width();
    const int ch = client.height();
    const int hx = cw / 2;
    const int hy = ch / 2;
    // For a 600x450 client: hx 300, hy 225, t 100, u 25. Each bar is 4 pixels thick and inset 2
    // from the edges. The three windows span x 200..400 and y 25..125, 175..275 and 325..425.
    const int t = hx / 3;
    const int u = hy / 9;
    AimingLayout layout;
    layout.client = client;
    layout.centre = QPoint(hx, hy);
    layout.horizontalBar = EdgeRect(2, hy - 2, cw - 2, hy + 2);
    layout.verticalBar = EdgeRect(hx - 2, 2, hx + 2, ch - 2);
    layout.top = EdgeRect(hx - t, u, hx + t, 5 * u);
    layout.middle = EdgeRect(hx - t, hy - 2 * u, hx + t, hy + 2 * u);
    layout.bottom = EdgeRect(hx - t, ch - 5 * u, hx + t, ch - u);
    return layout;
}
