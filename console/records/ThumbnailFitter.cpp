/*
 * Fits a 24-bit BMP picture into a box of boxWidth by boxHeight pixels in m_output. A picture that
 * fits is copied at full size. A larger one is first shrunk by Resample with per-axis scales
 * chosen to keep its proportions. Space left around the picture is filled with kBackground, and
 * the picture is centred. Resample steps through the source in fixed point with millionths and
 * blends neighbouring source pixels into m_resampled.
 */
#include "console/records/ThumbnailFitter.h"

#include "console/PictureFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int64_t kMillion = 1000000;

int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}

int64_t Weighted(int64_t value, int64_t weight)
{
    // Scales by weight millionths, truncating, so a weight of kMillion returns value.
    return value * weight / kMillion;
}

} // namespace

void ThumbnailFitter::Resample(const uint8_t* rows, int32_t width, int32_t height, float sx, float sy)
{
    const int32_t rowCount = std::abs(height);
    const int64_t sourceStride = BmpStride(width);
    // Rounds to the nearest pixel and never gives less than one.
    m_resampledWidth = std::max(1, Trunc(static_cast<float>(width) * sx + 0.5f));
    m_resampledHeight = std::max(1, Trunc(static_cast<float>(rowCount) * sy + 0.5f));
    const int64_t stride = BmpStride(m_resampledWidth);
    m_resampled.resize(static_cast<std::size_t>(stride * m_resampledHeight));
    // The same size needs no blending. The strides match, so the rows are copied as one block.
    if (m_resampledWidth == width && m_resampledHeight == rowCount) {
        std::memcpy(m_resampled.data(), rows, m_resampled.size());
        return;
    }
    // dx is the source distance per output pixel, split into a whole step and a fraction in
    // millionths. Example: sx = 0.4 gives dx = 2.5, step 2 and fraction 500000, so columns 0, 2,
    // 5, 7 and 10 are visited.
    const float dx = 1.0f / sx;
    const float dy = 1.0f / sy;
    const int32_t stepX = Trunc(dx);
    const int32_t stepY = Trunc(dy);
    const int64_t fractionStepX = Trunc((dx - static_cast<float>(stepX)) * static_cast<float>(kMillion));
    const int64_t fractionStepY = Trunc((dy - static_cast<float>(stepY)) * static_cast<float>(kMillion));

    int64_t sourceRow = 0;
    int64_t fy = 0;
    for (int32_t r = 0; r < m_resampledHeight; ++r) {
        if (r > 0) {
            sourceRow += stepY;
            fy += fractionStepY;
            if (fy >= kMillion) {
                ++sourceRow;
                fy -= kMillion;
            }
        }
        const int64_t current = std::min<int64_t>(sourceRow, rowCount - 1);
        // The blend partner is the next row for the first output row and the previous row after
        // that, clamped inside the picture.
        const int64_t other = std::clamp<int64_t>(r == 0 ? current + 1 : current - 1, 0, rowCount - 1);
        const uint8_t* row = rows + current * sourceStride;
        const uint8_t* rowO = rows + other * sourceStride;
        uint8_t* out = m_resampled.data() + static_cast<int64_t>(r) * stride;

        int64_t sourceColumn = 0;
        int64_t fx = 0;
        for (int32_t c = 0; c < m_resampledWidth; ++c) {
            if (c > 0) {
                sourceColumn += stepX;
                fx += fractionStepX;
                if (fx >= kMillion) {
                    ++sourceColumn;
                    fx -= kMillion;
                }
            }
            // Clamping keeps accumulated steps from reading past the last column.
            const int64_t column = std::min<int64_t>(sourceColumn, width - 1);
            const int64_t left = std::max<int64_t>(column - 1, 0);
            for (int32_t b = 0; b < 3; ++b) {
                const int64_t C = row[column * 3 + b];
                const int64_t O = rowO[column * 3 + b];
                int64_t value = 0;
                if (c == 0) {
                    // The first column has no left neighbour, so it blends only the two rows by
                    // the row fraction.
                    value = fy == 0 ? C : Weighted(O, kMillion - fy) + Weighted(C, fy);
                } else {
                    const int64_t L = row[left * 3 + b];
                    if (fx == 0 && fy == 0)
                        value = L / 4 + C / 4 + rowO[left * 3 + b] / 4 + O / 4;
                    else
                        value = (Weighted(L, kMillion - fx) + Weighted(C, fx) + Weighted(O, kMillion - fy)
                                    + Weighted(C, fy))
                            / 2;
                }
                out[c * 3 + b] = static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
            }
        }
    }
}

bool ThumbnailFitter::Fit(const uint8_t* rows, int32_t width, int32_t height, int32_t boxWidth, int32_t boxHeight)
{
    // A zero height or a box side over kMaxBoxSide is rejected before any buffer is sized.
    if (rows == nullptr || width < 1 || height == 0 || boxWidth < 1 || boxHeight < 1 || boxWidth > kMaxBoxSide
        || boxHeight > kMaxBoxSide)
        return false;
    const int32_t rowCount = std::abs(height);
    float sx = static_cast<float>(boxWidth) / static_cast<float>(width);
    float sy = static_cast<float>(boxHeight) / static_cast<float>(rowCount);
    const uint8_t* picture = rows;
    int32_t fittedWidth = width;
    int32_t fittedHeight = rowCount;
    // Only a picture larger than the box on some axis is resampled.
    if (sx < 1 || sy < 1) {
        // k is the width the picture would have at the box height. Example: 400 by 100 into 100 by
        // 50 gives sx 0.25, sy 0.5 and k 200. Since k is at least 100, sy becomes 25 / 100 = 0.25,
        // and the result is 100 by 25.
        const int32_t k
            = Trunc(static_cast<float>(width) / static_cast<float>(rowCount) * static_cast<float>(boxHeight));
        if (k >= boxWidth)
            sy = static_cast<float>(
                     Trunc(static_cast<float>(rowCount) / static_cast<float>(width) * static_cast<float>(boxWidth)))
                / static_cast<float>(rowCount);
        else
            sx = static_cast<float>(k) / static_cast<float>(width);
        // These checks pull a scale back to box side over picture side whenever the truncated size
        // would overflow the box.
        if (Trunc(static_cast<float>(width) * sx) > boxWidth)
            sx = static_cast<float>(boxWidth) / static_cast<float>(width);
        if (Trunc(static_cast<float>(rowCount) * sy) > boxHeight)
            sy = static_cast<float>(boxHeight) / static_cast<float>(rowCount);
        // A sliver too thin to show keeps at least one pixel.
        sx = std::clamp(sx, 1.0f / static_cast<float>(width), 1.0f);
        sy = std::clamp(sy, 1.0f / static_cast<float>(rowCount), 1.0f);
        Resample(rows, width, height, sx, sy);
        picture = m_resampled.data();
        // The rounding in Resample can exceed the box, so the copied part is limited to it.
        fittedWidth = std::min(m_resampledWidth, boxWidth);
        fittedHeight = std::min(m_resampledHeight, boxHeight);
    }

    const int64_t stride = BmpStride(boxWidth);
    const int64_t pictureStride = picture == rows ? BmpStride(width) : BmpStride(m_resampledWidth);
    m_output.resize(static_cast<std::size_t>(stride * boxHeight));
    // The background is drawn only when the picture leaves space. The first row is filled pixel by
    // pixel and then copied to the others.
    if (fittedWidth < boxWidth || fittedHeight < boxHeight) {
        for (int32_t x = 0; x < boxWidth; ++x)
            std::memcpy(m_output.data() + x * 3, kBackground, 3);
        for (int32_t y = 1; y < boxHeight; ++y)
            std::memcpy(m_output.data() + y * stride, m_output.data(), static_cast<std::size_t>(boxWidth) * 3);
    }
    const int32_t rowOffset = (boxHeight - fittedHeight) / 2;
    const int64_t d = boxWidth - fittedWidth;
    // These steps turn the spare width d into a byte offset on a whole pixel. Example: d = 10
    // gives (120 + 31) / 8 = 18, then 16 after rounding down to 4, then 15 after rounding down to
    // 3, which is 5 pixels.
    const int64_t padded = ((d * 12 + 31) / 8) / 4 * 4;
    const int64_t byteOffset = std::min<int64_t>(3 * (padded / 3), 3 * d);
    for (int32_t i = 0; i < fittedHeight; ++i) {
        // With a negative height the rows are taken in reverse order.
        const int32_t source = height < 0 ? fittedHeight - 1 - i : i;
        std::memcpy(m_output.data() + (rowOffset + i) * stride + byteOffset, picture + source * pictureStride,
            static_cast<std::size_t>(fittedWidth) * 3);
    }
    return true;
}

bool ThumbnailFitter::FitBmp(const std::vector<uint8_t>& bytes, int32_t boxWidth, int32_t boxHeight)
{
    BmpPicture picture;
    // False when the bytes do not read as a BMP picture or Fit rejects it.
    return ReadBmpPicture(bytes.data(), bytes.size(), picture)
        && Fit(picture.rows, picture.width, picture.height, boxWidth, boxHeight);
}
