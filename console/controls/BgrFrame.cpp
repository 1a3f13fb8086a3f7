#include "BgrFrame.h"

#include "ZqvLittleEndian.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// Larger shrinks are finished by smooth scaling.
constexpr int kMaxFactor = 256;

const uint8_t* SourceRow(const BgrFrame& frame, int row)
{
    const qint64 memoryRow = frame.bottomUp ? frame.rows - 1 - row : row;
    return frame.bits + memoryRow * frame.stride;
}

QRgb Pixel(uint32_t red, uint32_t green, uint32_t blue)
{
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

QRgb* TargetRow(QImage& target, QPoint origin, int y)
{
    return reinterpret_cast<QRgb*>(target.scanLine(origin.y() + y)) + origin.x();
}

// Writes the frame upright at origin of target, pixel for pixel: four pixels (12 bytes) at a time.
void Convert(const BgrFrame& frame, QImage& converted, QPoint origin)
{
    for (int y = 0; y < frame.rows; ++y) {
        const uint8_t* source = SourceRow(frame, y);
        QRgb* target = TargetRow(converted, origin, y);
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

// Averages each factorX x factorY block (at most kMaxFactor each way) of the frame into one pixel,
// written upright at origin of target; the columns and rows past the last whole block are left out.
void Shrink(const BgrFrame& frame, int factorX, int factorY, QImage& shrunk, QPoint origin)
{
    const int width = frame.width / factorX;
    const int height = frame.rows / factorY;
    const auto sumCount = static_cast<size_t>(width) * static_cast<size_t>(factorX) * 3;
    // A column sum is at most 255 x kMaxFactor and fits 16 bits.
    std::vector<uint16_t> sums(sumCount);
    // A block sum is at most 255 x kMaxFactor^2 (24 bits); x scale >> 32 divides by the area, rounded.
    const auto area = static_cast<uint64_t>(factorX) * static_cast<uint64_t>(factorY);
    const uint64_t scale = ((uint64_t { 1 } << 32) + area / 2) / area;
    const auto average
        = [scale](uint32_t sum) { return static_cast<uint32_t>((sum * scale + (uint64_t { 1 } << 31)) >> 32); };
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), uint16_t { 0 });
        for (int k = 0; k < factorY; ++k)
            AddRow(sums.data(), SourceRow(frame, y * factorY + k), sumCount);
        QRgb* target = TargetRow(shrunk, origin, y);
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

// Writes the frame shrunk by the factors (1 x 1: as it is) at origin of target.
void Reduce(const BgrFrame& frame, int factorX, int factorY, QImage& target, QPoint origin)
{
    if (factorX == 1 && factorY == 1)
        Convert(frame, target, origin);
    else
        Shrink(frame, factorX, factorY, target, origin);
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
    painter.drawImage(area.topLeft(), between.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
