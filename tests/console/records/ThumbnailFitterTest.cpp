/*
 * Tests ThumbnailFitter, which places a BMP picture in a box of a fixed size filled with a
 * background colour. A picture that fits is centred without scaling, a wider one shrinks to the
 * box width, and a top-down picture still ends bottom row first. Bytes that cannot hold the
 * picture are refused. Bands builds the test pictures with one colour per row through
 * MakeBmpBytes. Thumbnail fits one of them and reads pixels of the output by position.
 */
#include "console/records/ThumbnailFitter.h"
#include "console/PictureFiles.h"
#include "foundation/ZqvLittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Pixel = std::array<uint8_t, 3>;
// The colour the fitter fills the rest of the box with, in the blue, green, red byte order of BMP
// pixels.
constexpr Pixel kBackground { 246, 238, 231 };

// A BMP file image of one colour per row, bottom row first.
std::vector<uint8_t> Bands(int32_t width, const std::vector<Pixel>& rows, bool topDown = false)
{
    // Each row is padded to a multiple of 4 bytes, as BMP requires.
    const int64_t stride = BmpStride(width);
    std::vector<uint8_t> pixels(static_cast<std::size_t>(stride) * rows.size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (int32_t x = 0; x < width; ++x)
            std::copy(rows[y].begin(), rows[y].end(), pixels.begin() + static_cast<int64_t>(y) * stride + x * 3);
    std::vector<uint8_t> bmp;
    const auto height = static_cast<int32_t>(rows.size());
    MakeBmpBytes(pixels.data(), width, height, bmp);
    if (topDown) // the same rows read top row first
        le::PutI32(bmp.data() + 22, -height);
    return bmp;
}

class Thumbnail {
public:
    // m_fitter is declared before m_fitted, so it is already built when FitBmp runs in the
    // initialiser list.
    Thumbnail(const std::vector<uint8_t>& bmp, int32_t width, int32_t height)
        : m_fitted(m_fitter.FitBmp(bmp, width, height))
        , m_width(width)
    {
    }
    // x from the left, y from the bottom.
    Pixel At(int32_t x, int32_t y) const
    {
        // The output holds only pixel rows, bottom row first, each BmpStride(m_width) bytes long.
        const uint8_t* p = m_fitter.Output().data() + static_cast<int64_t>(y) * BmpStride(m_width) + x * 3;
        return { p[0], p[1], p[2] };
    }

    ThumbnailFitter m_fitter;
    bool m_fitted;
    int32_t m_width;
};

TEST(ThumbnailFitterTest, SmallPictureIsCentredUnscaledOnTheBackground)
{
    const Pixel red { 0, 0, 255 };
    const Pixel blue { 255, 0, 0 };
    const Thumbnail thumb(Bands(4, { red, blue }), 10, 6);
    ASSERT_TRUE(thumb.m_fitted);
    // 10 pixels x 3 = 30 bytes, padded to 32, times 6 rows, with no header.
    ASSERT_EQ(thumb.m_fitter.Output().size(), 6u * BmpStride(10));
    // (6 - 2) / 2 = 2 rows from the bottom; (((10 - 4) x 12 + 31) / 8 = 12 -> 12) / 3 x 3 = 12 bytes = 4 pixels.
    EXPECT_EQ(thumb.At(0, 0), kBackground);
    EXPECT_EQ(thumb.At(3, 2), kBackground);
    EXPECT_EQ(thumb.At(4, 2), red);
    EXPECT_EQ(thumb.At(7, 2), red);
    EXPECT_EQ(thumb.At(7, 3), blue);
    EXPECT_EQ(thumb.At(8, 3), kBackground);
    EXPECT_EQ(thumb.At(4, 4), kBackground);
}

TEST(ThumbnailFitterTest, TopDownPictureEndsBottomRowFirst)
{
    const Pixel red { 0, 0, 255 };
    const Pixel blue { 255, 0, 0 };
    const Thumbnail thumb(Bands(2, { red, blue }, true), 2, 2);
    ASSERT_TRUE(thumb.m_fitted);
    // Red was stored first and, top-down, is the top row, so the bottom row of the output is blue.
    EXPECT_EQ(thumb.At(0, 0), blue);
    EXPECT_EQ(thumb.At(0, 1), red);
}

TEST(ThumbnailFitterTest, WidePictureIsShrunkToTheBoxWidthAndCentredVertically)
{
    const Pixel grey { 100, 100, 100 };
    const Thumbnail thumb(Bands(40, std::vector<Pixel>(10, grey)), 10, 10);
    ASSERT_TRUE(thumb.m_fitted);
    ASSERT_EQ(thumb.m_fitter.Output().size(), 10u * BmpStride(10));
    // 40 x 10 shrinks to 10 x 2 (the height scale truncated to 2 / 10), rows 4 and 5 of 10.
    for (int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(thumb.At(x, 3), kBackground) << x;
        // (10 - 2) / 2 = 4 rows of background below the band.
        EXPECT_EQ(thumb.At(x, 4), grey) << x;
        EXPECT_EQ(thumb.At(x, 5), grey) << x;
        EXPECT_EQ(thumb.At(x, 6), kBackground) << x;
    }
}

TEST(ThumbnailFitterTest, BytesThatDoNotHoldThePictureGiveNoThumbnail)
{
    ThumbnailFitter fitter;
    std::vector<uint8_t> bmp = Bands(8, std::vector<Pixel>(8, Pixel { 1, 2, 3 }));
    // One byte short, so the last row cannot be read.
    bmp.resize(bmp.size() - 1);
    EXPECT_FALSE(fitter.FitBmp(bmp, 10, 10));
    bmp = Bands(8, std::vector<Pixel>(8, Pixel { 1, 2, 3 }));
    // Bytes 22 and 25 are the lowest and highest bytes of the height; 0x7F at the top keeps it
    // positive and huge.
    bmp[22] = 0xFF; // far more rows than the bytes hold
    bmp[25] = 0x7F;
    EXPECT_FALSE(fitter.FitBmp(bmp, 10, 10));
    // Three bytes are too few to hold a header.
    EXPECT_FALSE(fitter.FitBmp({ 'B', 'M', 0 }, 10, 10));
    // Fit refuses the call with 0 as its fourth argument.
    EXPECT_FALSE(fitter.Fit(bmp.data() + 54, 8, 8, 0, 10));
}

} // namespace
