/*
 * Encodes small pictures with known halves through TurboJPEG, then decodes them through the
 * zqvJpegLibDecoder calls on one handle per test, checking row order, colour order, row padding
 * and failure results. The calls follow a fixed order: DecodeHeader fills size and layout,
 * ScaleToCover may then shrink the output, and DecodeData decodes into a buffer whose address it
 * returns. The tests show that DecodeData uses up the header, so another DecodeData or
 * ScaleToCover call needs a fresh DecodeHeader. The header also refuses declared sizes above a
 * pixel cap, and the handle stays usable after every failure.
 */
#include "platform/ZqvJpegLib64.h"

#include <turbojpeg.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes rows (top row first, no padding) with TurboJPEG at full quality without chroma subsampling.
Bytes Encode(const Bytes& pixels, int width, int height, int pixelFormat)
{
    // The tjDestroy deleter frees the compressor on every return path, including the early return
    // on failure.
    const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A grey source needs TJSAMP_GRAY. Colour uses 4:4:4 so the red and blue halves keep
    // full-resolution chroma and stay within the tolerance of ExpectNear.
    const int subsampling = pixelFormat == TJPF_GRAY ? TJSAMP_GRAY : TJSAMP_444;
    // A pitch of 0 tells TurboJPEG that rows are width times the pixel size with no padding. The
    // quality is 100.
    if (tjCompress2(encoder.get(), pixels.data(), width, 0, height, pixelFormat, &jpeg, &size, subsampling, 100, 0)
        != 0)
        return {};
    // The bytes are copied out because TurboJPEG allocated the buffer, and it has to be released
    // with tjFree.
    Bytes bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    return bytes;
}

// width x height RGB picture: the top half red, the bottom half blue.
Bytes RedOverBlue(int width, int height)
{
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The integer halving puts rows 0 and 1 of a 4-row picture in red and rows 2 and 3 in
            // blue. With 180 rows, rows 0 to 89 are red.
            const bool top = y < height / 2;
            pixels.insert(
                pixels.end(), { static_cast<uint8_t>(top ? 255 : 0), 0, static_cast<uint8_t>(top ? 0 : 255) });
        }
    }
    return pixels;
}

// width x height grey picture: the top half 200, the bottom half 40.
Bytes LightOverDark(int width, int height)
{
    Bytes pixels;
    for (int y = 0; y < height; ++y)
        pixels.insert(pixels.end(), static_cast<std::size_t>(width), static_cast<uint8_t>(y < height / 2 ? 200 : 40));
    return pixels;
}

// Compares as many leading bytes as expected holds, each within 8, which absorbs JPEG rounding.
// The pixel must have at least that many bytes.
void ExpectNear(const uint8_t* pixel, std::initializer_list<int> expected, const char* where)
{
    int i = 0;
    for (const int value : expected) {
        EXPECT_NEAR(pixel[i], value, 8) << where << " component " << i;
        ++i;
    }
}

// The fields start at -1 or null, so a field the decoder never wrote shows up in a failing
// expectation.
class JpegDecoder : public testing::Test {
protected:
    JpegDecoder()
        : m_handle(zqvJpegLibDecoder_CreateHandle())
    {
    }
    ~JpegDecoder() override { zqvJpegLibDecoder_DestroyHandle(m_handle); }

    // Hands the fixture's fields to DecodeHeader to fill: width, height, byte size of the decoded
    // buffer and component count.
    bool Header(const Bytes& jpeg)
    {
        return zqvJpegLibDecoder_DecodeHeader(
            m_handle, jpeg.data(), static_cast<int32_t>(jpeg.size()), m_width, m_height, m_size, m_components);
    }

    ZqvJpegDecoder* m_handle;
    int32_t m_width = -1;
    int32_t m_height = -1;
    int32_t m_size = -1;
    int32_t m_components = -1;
    // Set by DecodeData to its output buffer and replaced by each later call. The fixture never
    // frees it.
    uint8_t* m_pixels = nullptr;
};

TEST_F(JpegDecoder, ColourRowsArePaddedBgrBottomRowFirst)
{
    // Width 5: 15 bytes of pixels padded to 16.
    const Bytes jpeg = Encode(RedOverBlue(5, 4), 5, 4, TJPF_RGB);
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(Header(jpeg));
    EXPECT_EQ(m_width, 5);
    EXPECT_EQ(m_height, 4);
    EXPECT_EQ(m_components, 3);
    // A colour row of 5 pixels is 15 bytes, rounded up to a multiple of 4, so 16; times 4 rows
    // gives 64.
    EXPECT_EQ(m_size, 16 * 4);
    // In these tests the flags 1, 1 give BGR with the bottom row first, and 0, 0 give RGB with the
    // top row first.
    ASSERT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 1);
    ASSERT_NE(m_pixels, nullptr);
    ExpectNear(m_pixels, { 255, 0, 0 }, "first row (bottom, blue) in BGR");
    // 3 * 16 is the start of the fourth row, which is the top row here. Adding 12 reaches the
    // fifth pixel, and red in BGR reads 0, 0, 255.
    ExpectNear(m_pixels + 3 * 16 + 12, { 0, 0, 255 }, "last row (top, red) in BGR");
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(m_pixels[row * 16 + 15], 0) << "padding of row " << row;
}

TEST_F(JpegDecoder, TopRowFirstInRgbOrder)
{
    const Bytes jpeg = Encode(RedOverBlue(4, 4), 4, 4, TJPF_RGB);
    ASSERT_TRUE(Header(jpeg));
    ASSERT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 0, 0), 1);
    ExpectNear(m_pixels, { 255, 0, 0 }, "first row (top, red) in RGB");
    // A width of 4 gives 12-byte rows with no padding, so 3 * 12 is the start of the bottom row.
    ExpectNear(m_pixels + 3 * 12, { 0, 0, 255 }, "last row (bottom, blue) in RGB");
}

TEST_F(JpegDecoder, GreyPictureGivesOneBytePerPixelUnpadded)
{
    const Bytes jpeg = Encode(LightOverDark(5, 4), 5, 4, TJPF_GRAY);
    ASSERT_TRUE(Header(jpeg));
    EXPECT_EQ(m_components, 1);
    EXPECT_EQ(m_size, 5 * 4);
    ASSERT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 1);
    ExpectNear(m_pixels, { 40, 40, 40, 40, 40 }, "bottom row");
    // Grey rows are not padded, so a row is 5 bytes and 15 is the start of the fourth row, the top
    // one.
    ExpectNear(m_pixels + 15, { 200, 200, 200, 200, 200 }, "top row");
}

// The 64x64 grey picture leaves bytes of 200 and 40 in the handle's rows. If any survived into the
// colour picture's padding byte, the check below would see them.
TEST_F(JpegDecoder, ReusedRowsKeepZeroPadding)
{
    // A larger grey picture fills the handle's rows first.
    const Bytes grey = Encode(LightOverDark(64, 64), 64, 64, TJPF_GRAY);
    ASSERT_TRUE(Header(grey));
    ASSERT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 1);
    const Bytes jpeg = Encode(RedOverBlue(5, 4), 5, 4, TJPF_RGB);
    ASSERT_TRUE(Header(jpeg));
    ASSERT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 1);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(m_pixels[row * 16 + 15], 0) << "padding of row " << row;
}

// Returns the offset of the first start-of-scan marker, or 0 if there is none. Cutting 20 bytes
// past it keeps the whole header but only the start of the scan.
std::size_t StartOfScan(const Bytes& jpeg)
{
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return i;
    }
    return 0;
}

TEST_F(JpegDecoder, CorruptPicturesGiveAnError)
{
    const Bytes good = Encode(RedOverBlue(64, 64), 64, 64, TJPF_RGB);
    // A filler byte other than 0xFF means there is no JPEG marker anywhere.
    EXPECT_FALSE(Header(Bytes(100, 0x5A)));
    EXPECT_FALSE(Header(Bytes(good.begin(), good.begin() + 2)));
    // Null data, zero length and a null handle are each refused rather than read.
    EXPECT_FALSE(zqvJpegLibDecoder_DecodeHeader(m_handle, nullptr, 10, m_width, m_height, m_size, m_components));
    EXPECT_FALSE(zqvJpegLibDecoder_DecodeHeader(m_handle, good.data(), 0, m_width, m_height, m_size, m_components));
    EXPECT_FALSE(zqvJpegLibDecoder_DecodeHeader(
        nullptr, good.data(), static_cast<int32_t>(good.size()), m_width, m_height, m_size, m_components));

    // The header is whole, the scan is cut short.
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(StartOfScan(good) + 20));
    ASSERT_TRUE(Header(cut));
    // The header reads fine, but the truncated scan makes DecodeData return 0.
    EXPECT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 0);

    // Data without a header read first, or after a failed one.
    EXPECT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 0);
    EXPECT_FALSE(Header(Bytes(100, 0x5A)));
    EXPECT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 0);
    EXPECT_EQ(zqvJpegLibDecoder_DecodeData(nullptr, m_pixels, 1, 1), 0);

    // After all that the handle still decodes a good picture.
    ASSERT_TRUE(Header(good));
    EXPECT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 1);
}

// Rewrites the size in the picture's start-of-frame segment.
Bytes WithDeclaredSize(Bytes jpeg, int width, int height)
{
    // The bound i + 8 < size keeps all four written bytes inside the picture. In a start-of-frame
    // segment the marker, length and precision come first, so the 16-bit height sits at +5 and the
    // width at +7, big-endian. A picture without such a marker comes back empty, and an empty
    // picture fails its header.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = static_cast<uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<uint8_t>(height);
            jpeg[i + 7] = static_cast<uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<uint8_t>(width);
            return jpeg;
        }
    }
    return {};
}

TEST_F(JpegDecoder, DeclaredSizeAboveThePixelCapIsRefused)
{
    const Bytes jpeg = Encode(RedOverBlue(16, 16), 16, 16, TJPF_RGB);
    // 65535 x 65535 pixels would need 12 GiB of rows.
    EXPECT_FALSE(Header(WithDeclaredSize(jpeg, 65535, 65535)));
    // 10000 x 5001 is 50,010,000 pixels, just over the cap. 10000 x 5000 is exactly 50,000,000 and
    // is accepted. Only the declared size matters, because no scan is decoded.
    EXPECT_FALSE(Header(WithDeclaredSize(jpeg, 10000, 5001)));
    // Also after refused headers, a size at the cap is read.
    ASSERT_TRUE(Header(WithDeclaredSize(jpeg, 10000, 5000)));
    EXPECT_EQ(m_width, 10000);
}

} // namespace

namespace {

// A requested minimum size, followed by the scaled size the decoder is expected to pick.
struct CoverCase {
    int32_t minWidth;
    int32_t minHeight;
    int32_t width;
    int32_t height;
};

TEST_F(JpegDecoder, ScaleToCoverPicksTheSmallestScaledSizeThatIsAtLeastAsLarge)
{
    const Bytes colour = Encode(RedOverBlue(320, 180), 320, 180, TJPF_RGB);
    const Bytes grey = Encode(LightOverDark(320, 180), 320, 180, TJPF_GRAY);
    for (const CoverCase& c : {
             // For a 320x180 picture, 1/4 gives 80x45 and covers 80x45 exactly. A width of 81
             // needs 160x90, and a height of 91 needs full size. 1/8 gives 40 x 22.5, which is
             // rounded up to 23.
             CoverCase { 80, 45, 80, 45 }, // 1/4 exactly
             CoverCase { 81, 45, 160, 90 }, // 1/2
             CoverCase { 160, 91, 320, 180 }, // 1/2 is one row short
             CoverCase { 1, 1, 40, 23 }, // 1/8, rounded up
             CoverCase { 320, 180, 320, 180 }, CoverCase { 400, 200, 320, 180 }, // never enlarged
         }) {
        for (const Bytes* jpeg : { &colour, &grey }) {
            // The header is read again for every case because the DecodeData call at the end of
            // the previous case used it up.
            ASSERT_TRUE(Header(*jpeg));
            int32_t width = 0;
            int32_t height = 0;
            int32_t size = 0;
            ASSERT_TRUE(zqvJpegLibDecoder_ScaleToCover(m_handle, c.minWidth, c.minHeight, width, height, size));
            EXPECT_EQ(width, c.width) << c.minWidth << " x " << c.minHeight;
            EXPECT_EQ(height, c.height) << c.minWidth << " x " << c.minHeight;
            // Colour rows are 3 bytes per pixel rounded up to a multiple of 4: width 40 gives 120,
            // width 80 gives 240. Grey rows are exactly the width.
            const int32_t stride = m_components == 1 ? width : (width * 3 + 3) / 4 * 4;
            EXPECT_EQ(size, stride * height);
            // DecodeData produces the size chosen by ScaleToCover, so the row offsets below use
            // the scaled height and stride.
            ASSERT_EQ(zqvJpegLibDecoder_DecodeData(m_handle, m_pixels, 1, 1), 1);
            // Bottom row first: blue (or dark) at the start, red (or light) in the last row.
            if (m_components == 3) {
                ExpectNear(m_pixels, { 255, 0, 0 }, "bottom row");
                ExpectNear(m_pixels + static_cast<std::ptrdiff_t>(stride) * (height - 1), { 0, 0, 255 }, "top row");
            } else {
                ExpectNear(m_pixels, { 40 }, "bottom row");
                ExpectNear(m_pixels + static_cast<std::ptrdiff_t>(stride) * (height - 1), { 200 }, "top row");
            }
        }
    }
    int32_t width = 0;
    int32_t height = 0;
    int32_t size = 0;
    EXPECT_FALSE(zqvJpegLibDecoder_ScaleToCover(m_handle, 1, 1, width, height, size)); // DecodeData used up the header
}

} // namespace
