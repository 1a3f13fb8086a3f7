/*
 * Checks SimJpeg's encoders by reading each produced JPEG's header back with TurboJPEG. The test
 * pattern must come out greyscale and the grey picture as 4:2:0 colour, both at the requested
 * size. The pattern must also change with its phase.
 */
#include "sim/SimJpeg.h"

#include <gtest/gtest.h>

#include <turbojpeg.h>

namespace {

struct Header {
    int width = 0;
    int height = 0;
    int subsampling = -1;
};

Header ReadHeader(const std::vector<uint8_t>& jpeg)
{
    tjhandle decoder = tjInitDecompress();
    Header header;
    int colourspace = 0;
    tjDecompressHeader3(
        decoder, jpeg.data(), jpeg.size(), &header.width, &header.height, &header.subsampling, &colourspace);
    tjDestroy(decoder);
    return header;
}

TEST(SimJpeg, PicturesDecodeWithTheirSizeAndComponents)
{
    SimJpeg jpeg;
    const Header pattern = ReadHeader(jpeg.TestPattern(320, 240, 5));
    EXPECT_EQ(pattern.width, 320);
    EXPECT_EQ(pattern.height, 240);
    EXPECT_EQ(pattern.subsampling, TJSAMP_GRAY);
    const Header grey = ReadHeader(jpeg.GreyPicture(64, 48));
    EXPECT_EQ(grey.width, 64);
    EXPECT_EQ(grey.height, 48);
    EXPECT_EQ(grey.subsampling, TJSAMP_420);
}

TEST(SimJpeg, PatternMovesWithThePhase)
{
    SimJpeg jpeg;
    EXPECT_NE(jpeg.TestPattern(128, 64, 0), jpeg.TestPattern(128, 64, 16));
    // The three pixels given here are too few for a 2 x 2 picture, which needs four, so EncodeGrey
    // must throw.
    EXPECT_THROW(jpeg.EncodeGrey({ 1, 2, 3 }, 2, 2), std::invalid_argument);
}

} // namespace
