/*
 * Tests StretchBgrFrame, which draws a BGR frame into a rectangle of an RGB32 QImage at the same
 * size, shrunk or enlarged. TestFrame builds the bits with MakeBgrFrame and a BgrFrame that points
 * at them. The parameterised tests run once per orientation from Orientations(), so top-down and
 * bottom-up frames must both come out upright. Targets start white or black, so a pixel written
 * outside the area shows up.
 */
#include "console/controls/BgrFrame.h"

#include "tests/console/controls/TestFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A frame and the bits it points at.
struct TestFrame {
    // bits is declared before frame, so it is filled first and frame takes a pointer to data that
    // already exists; swapping the two members would hand frame the data of a vector not yet
    // built.
    TestFrame(int width, int rows, bool bottomUp, const std::function<QRgb(int, int)>& colour)
        : bits(MakeBgrFrame(width, rows, bottomUp, colour))
        , frame { bits.data(), BgrRowStride(width), width, rows, bottomUp }
    {
    }

    std::vector<uint8_t> bits;
    BgrFrame frame;
};

QImage WhiteTarget(int width, int height)
{
    QImage target(width, height, QImage::Format_RGB32);
    target.fill(Qt::white);
    return target;
}

// Gives each pixel its own colour from its position, so a pixel that is moved, flipped or dropped
// shows up. For example, (1, 2) gives qRgb(11, 42, 20); qRgb keeps only the low byte of larger
// values.
QRgb Distinct(int x, int y)
{
    return qRgb(10 * x + 1, 20 * y + 2, 3 * x + 7 * y + 3);
}

class StretchBgrFrameTest : public ::testing::TestWithParam<OrientationCase> { };

TEST_P(StretchBgrFrameTest, SameSizeCopiesEveryPixelUprightIntoTheArea)
{
    // 7 columns: one block of four pixels and a tail of three; 130 rows are done in bands.
    for (const QSize size : { QSize(7, 3), QSize(7, 130) }) {
        const TestFrame source(size.width(), size.height(), GetParam().bottomUp, Distinct);
        QImage target = WhiteTarget(size.width() + 3, size.height() + 2);
        StretchBgrFrame(source.frame, target, QRect(QPoint(2, 1), size));
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                // The area starts at (2, 1), so target pixel (x, y) must hold source pixel (x - 2,
                // y - 1); everything else stays white.
                const bool inside = x >= 2 && x < 2 + size.width() && y >= 1 && y < 1 + size.height();
                ASSERT_EQ(target.pixel(x, y), inside ? Distinct(x - 2, y - 1) : qRgb(255, 255, 255))
                    << x << "," << y << " of " << size.height() << " rows";
            }
    }
}

TEST_P(StretchBgrFrameTest, ShrinkInBandsOfRowsKeepsEveryRowInItsPlace)
{
    // 256 rows each with their own red and green, halved to 128 rows and 4 columns halved to 2, so
    // a band boundary that drops or shifts a row changes the expected value.
    const TestFrame source(4, 256, GetParam().bottomUp, [](int x, int y) { return qRgb(y, 255 - y, 60 * x); });
    QImage target = WhiteTarget(2, 128);
    StretchBgrFrame(source.frame, target, target.rect());
    for (int y = 0; y < 128; ++y) {
        // rows 2y and 2y + 1 average to 2y + 0.5, rounded up; columns 0, 1 -> 30 and 2, 3 -> 150
        ASSERT_EQ(target.pixel(0, y), qRgb(2 * y + 1, 255 - 2 * y, 30)) << "row " << y;
        ASSERT_EQ(target.pixel(1, y), qRgb(2 * y + 1, 255 - 2 * y, 150)) << "row " << y;
    }
}

TEST_P(StretchBgrFrameTest, WholeFactorShrinkAveragesEachBlockRounded)
{
    // 2 x 2 blocks; the fifth row and column lie past the last whole block.
    const auto colour = [](int x, int y) {
        // Row 4 and column 4 are white, so if they leaked into a block, that block's average would
        // rise and the expected values would fail.
        if (x == 4 || y == 4)
            return qRgb(255, 255, 255);
        return qRgb(x + 2 * y, 100 * (x / 2), 100 * (y / 2));
    };
    const TestFrame source(5, 5, GetParam().bottomUp, colour);
    QImage target = WhiteTarget(2, 2);
    StretchBgrFrame(source.frame, target, QRect(0, 0, 2, 2));
    // red of the first block: (0 + 1 + 2 + 3) / 4 = 1.5, rounded to 2
    EXPECT_EQ(target.pixel(0, 0), qRgb(2, 0, 0));
    // Second block: red (2 + 3 + 4 + 5) / 4 = 3.5, rounded to 4; green is 100 because x / 2 is 1
    // for columns 2 and 3.
    EXPECT_EQ(target.pixel(1, 0), qRgb(4, 100, 0));
    EXPECT_EQ(target.pixel(0, 1), qRgb(6, 0, 100));
    EXPECT_EQ(target.pixel(1, 1), qRgb(8, 100, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchBgrFrameTest, Orientations(), OrientationName);

// A block of one colour must average back to exactly that colour for every scale factor. White
// carries the largest channel value, 255, through each sum, and the rest of the 8 x 6 black target
// must stay black.
TEST(StretchBgrFrame, EveryShrinkKeepsAUniformColourAndStaysInsideTheArea)
{
    struct Case {
        const char* name;
        int width;
        int rows;
        QRect area;
    };
    const Case cases[] = {
        { "WholeFactors", 12, 8, { 1, 1, 4, 2 } },
        { "BetweenFactors", 10, 10, { 1, 1, 4, 3 } },
        { "Enlarged", 2, 2, { 1, 1, 5, 4 } },
        { "LargestWholeFactor", 256, 256, { 1, 1, 1, 1 } }, // 255 x 256 fills a column sum
        { "BeyondTheLargestFactor", 1200, 600, { 1, 1, 2, 1 } },
    };
    for (const QRgb colour : { qRgb(255, 255, 255), qRgb(17, 128, 240) }) {
        for (const Case& c : cases) {
            // Every pixel has the same colour, so any averaging or rounding that is off changes
            // the result; only bottom-up frames are used here.
            const TestFrame source(c.width, c.rows, true, [colour](int, int) { return colour; });
            QImage target(8, 6, QImage::Format_RGB32);
            target.fill(Qt::black);
            StretchBgrFrame(source.frame, target, c.area);
            for (int y = 0; y < target.height(); ++y)
                for (int x = 0; x < target.width(); ++x)
                    ASSERT_EQ(target.pixel(x, y), c.area.contains(x, y) ? colour : qRgb(0, 0, 0))
                        << c.name << " at " << x << "," << y;
        }
    }
}

TEST(StretchBgrFrame, AnAreaOutsideTheTargetOrAnotherFormatIsLeftAlone)
{
    const TestFrame source(4, 4, true, Distinct);
    QImage target = WhiteTarget(4, 4);
    // An area that reaches past the target is not drawn even in part, a zero-width area draws
    // nothing, and an RGB888 target is left unchanged.
    StretchBgrFrame(source.frame, target, QRect(2, 2, 4, 4));
    StretchBgrFrame(source.frame, target, QRect(0, 0, 0, 4));
    QImage other(4, 4, QImage::Format_RGB888);
    other.fill(Qt::white);
    StretchBgrFrame(source.frame, other, other.rect());
    EXPECT_EQ(target, WhiteTarget(4, 4));
    EXPECT_EQ(other.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
