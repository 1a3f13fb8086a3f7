#pragma once

#include <cstdint>
#include <vector>

// Fits a 24-bit picture into a thumbnail box: shrunk keeping its aspect when it is larger than the box (never
// enlarged), centred on the list's background colour. The buffers are kept between calls.
class ThumbnailFitter {
public:
    // Background of the box, as blue, green, red bytes: RGB(231,238,246).
    static constexpr uint8_t kBackground[3] = { 246, 238, 231 };
    // Boxes larger than this are refused.
    static constexpr int32_t kMaxBoxSide = 4096;

    // rows: |height| rows of stride(width) bytes, bottom row first for a positive height, top row first for a
    // negative one. The output is box width x box height, bottom row first, rows padded to 4 bytes. False when
    // a size is not positive or the box is too large.
    bool Fit(const uint8_t* rows, int32_t width, int32_t height, int32_t boxWidth, int32_t boxHeight);
    // The same for the picture of a 24-bit BMP file image; false also when its header or rows do not fit the
    // bytes.
    bool FitBmp(const std::vector<uint8_t>& bytes, int32_t boxWidth, int32_t boxHeight);

    const std::vector<uint8_t>& Output() const { return m_output; }

private:
    // Shrinks the picture by sx, sy (both at most 1) into m_resampled.
    void Resample(const uint8_t* rows, int32_t width, int32_t height, float sx, float sy);

    std::vector<uint8_t> m_output;
    std::vector<uint8_t> m_resampled;
    int32_t m_resampledWidth = 0;
    int32_t m_resampledHeight = 0;
};
