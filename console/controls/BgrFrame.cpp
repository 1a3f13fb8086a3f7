#include "console/controls/BgrFrame.h"

#include "foundation/ZqvLittleEndian.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <latch>
#include <vector>

namespace {

// Larger shrinks are finished by smooth scaling.
constexpr int kMaxFactor = 256;
// A picture is split into at most this many bands of rows, each at least kMinBandRows high, that are
// worked on at the same time.
constexpr int kMaxBands = 4;
constexpr int kMinBandRows = 32;

// Where the result goes: its row y starts at first + y x bytesPerLine.
struct Canvas {
    uchar* first;
    qsizetype bytesPerLine;

    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(first + y * bytesPerLine); }
};

Canvas At(QImage& image, QPoint origin)
{
    uchar* bits = image.bits(); // detaches here, once, on the calling thread
    return { bits + origin.y() * image.bytesPerLine() + origin.x() * qsizetype { 4 }, image.bytesPerLine() };
}

const uint8_t* SourceRow(const BgrFrame& frame, int row)
{
    const qint64 memoryRow = frame.bottomUp ? frame.rows - 1 - row : row;
    return frame.bits + memoryRow * frame.stride;
}

QRgb Pixel(uint32_t red, uint32_t green, uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Rows [begin, end) of the frame, upright and pixel for pixel: four pixels (12 bytes) at a time.
void ConvertRows(const BgrFrame& frame, const Canvas& canvas, int begin, int end)
{
    for (int y = begin; y < end; ++y) {
        const uint8_t* source = SourceRow(frame, y);
        QRgb* target = canvas.Row(y);
        int x = 0;
        for (; x + 4 <= frame.width; x += 4, source += 12) {
            const uint32_t a = le::GetU32(source); // b0 g0 r0 b1
            const uint32_t b = le::GetU32(source + 4); // g1 r1 b2 g2
            const uint32_t c = le::GetU32(source + 8); // r2 b3 g3 r3
            target[x] = 0xFF000000u | (a & 0xFFFFFFu);
            target[x + 1] = 0xFF000000u | a >> 24 | (b & 0xFFFFu) << 8;
            target[x + 2] = 0xFF000000u | b >> 16 | (c & 0xFFu) << 16;
            target[x + 3] = 0xFF000000u | c >> 8;
        }
        for (; x < frame.width; ++x, source += 3)
            target[x] = Pixel(source[2], source[1], source[0]);
    }
}

// sums[i] += source[i]; in blocks of 16 that the compiler turns into vector instructions.
void AddRow(uint16_t* __restrict sums, const uint8_t* __restrict source, size_t count)
{
    constexpr size_t kBlock = 16;
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (size_t j = 0; j < kBlock; ++j)
            sums[i + j] = static_cast<uint16_t>(sums[i + j] + source[i + j]);
    for (; i < count; ++i)
        sums[i] = static_cast<uint16_t>(sums[i] + source[i]);
}

// Result rows [begin, end): each factorX x factorY block (at most kMaxFactor each way) of the frame
// averaged into one pixel, upright; the columns and rows past the last whole block are left out.
void ShrinkRows(const BgrFrame& frame, int factorX, int factorY, const Canvas& canvas, int begin, int end)
{
    const int width = frame.width / factorX;
    const auto sumCount = static_cast<size_t>(width) * static_cast<size_t>(factorX) * 3;
    // A column sum is at most 255 x kMaxFactor and fits 16 bits.
    std::vector<uint16_t> sums(sumCount);
    // A block sum is at most 255 x kMaxFactor^2 (24 bits); x scale >> 32 divides by the area, rounded.
    const auto area = static_cast<uint64_t>(factorX) * static_cast<uint64_t>(factorY);
    const uint64_t scale = ((uint64_t { 1 } << 32) + area / 2) / area;
    const auto average
        = [scale](uint32_t sum) { return static_cast<uint32_t>((sum * scale + (uint64_t { 1 } << 31)) >> 32); };
    for (int y = begin; y < end; ++y) {
        std::fill(sums.begin(), sums.end(), uint16_t { 0 });
        for (int k = 0; k < factorY; ++k)
            AddRow(sums.data(), SourceRow(frame, y * factorY + k), sumCount);
        QRgb* target = canvas.Row(y);
        const uint16_t* block = sums.data();
        for (int x = 0; x < width; ++x) {
            uint32_t blue = 0;
            uint32_t green = 0;
            uint32_t red = 0;
            for (int k = 0; k < factorX; ++k, block += 3) {
                blue += block[0];
                green += block[1];
                red += block[2];
            }
            target[x] = Pixel(average(red), average(green), average(blue));
        }
    }
}

// Runs work(begin, end) over bands of the rows [0, rows): the first band on the calling thread, the
// others on idle threads of the global pool, or here when there is none. Returns when all are done; the
// wait ends because every band handed over is already running.
void RunInBands(int rows, const std::function<void(int, int)>& work)
{
    const int bands = std::clamp(rows / kMinBandRows, 1, kMaxBands);
    const auto bandBegin = [rows, bands](int band) { return static_cast<int>(qint64 { rows } * band / bands); };
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band) {
        const auto task = [&work, &done, &bandBegin, band] {
            work(bandBegin(band), bandBegin(band + 1));
            done.count_down();
        };
        if (!QThreadPool::globalInstance()->tryStart(task))
            task();
    }
    work(0, bandBegin(1));
    done.wait();
}

// Writes the frame shrunk by the factors (1 x 1: as it is) at origin of target.
void Reduce(const BgrFrame& frame, int factorX, int factorY, QImage& target, QPoint origin)
{
    const Canvas canvas = At(target, origin);
    RunInBands(frame.rows / factorY, [&](int begin, int end) {
        if (factorX == 1 && factorY == 1)
            ConvertRows(frame, canvas, begin, end);
        else
            ShrinkRows(frame, factorX, factorY, canvas, begin, end);
    });
}

} // namespace

void StretchBgrFrame(const BgrFrame& frame, QImage& target, QRect area)
{
    if (area.isEmpty() || !target.rect().contains(area) || target.format() != QImage::Format_RGB32 || frame.width <= 0
        || frame.rows <= 0)
        return;
    const int factorX = std::clamp(frame.width / area.width(), 1, kMaxFactor);
    const int factorY = std::clamp(frame.rows / area.height(), 1, kMaxFactor);
    const QSize reduced(frame.width / factorX, frame.rows / factorY);
    if (reduced == area.size()) {
        Reduce(frame, factorX, factorY, target, area.topLeft());
        return;
    }
    QImage between(reduced, QImage::Format_RGB32);
    Reduce(frame, factorX, factorY, between, QPoint(0, 0));
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // What is left is less than a factor of 2 each way: bilinear sampling still reads every row and column
    // pair and costs a fraction of Qt's smooth scaling.
    if (reduced.width() < 2 * area.width() && reduced.height() < 2 * area.height()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(area), between);
        return;
    }
    painter.drawImage(area.topLeft(), between.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
