/*
 * Checks the live-view geometry helpers. FitFrameRect and FitPictureRect place a frame inside an
 * area, keeping its aspect and centring it. ComputeRuler lays out the side ruler's ticks and label
 * boxes for a client rectangle. BgrRowStride gives the padded byte width of a 24-bit row. Each
 * parameterised case carries its own name, so a failure reports which layout broke. Degenerate
 * input (empty sizes, zero, negative or oversized frame sides) must give an empty rect, no ticks
 * or a zero stride.
 */
#include "console/controls/LiveViewGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One placement case: the area to fill, the frame's width and height, and the exact rect expected.
// A negative height is a top-down frame, and a default QRect means no picture.
struct FitCase {
    const char* name;
    QSize area;
    int frameWidth;
    int frameHeight;
    QRect expected;
};

// gtest prints a parameter through this when a case fails, so the case name shows instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const FitCase& c)
{
    return out << c.name;
}

class FitFrameRectTest : public ::testing::TestWithParam<FitCase> { };

TEST_P(FitFrameRectTest, KeepsTheAspectAndCentres)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FitFrameRect(c.area, c.frameWidth, c.frameHeight), c.expected);
}

// Wide frame: 400/1920 gives 400x225, centred down by (300-225)/2 = 37 with the half pixel
// dropped. Tall frame: 300/640 gives 225 wide, placed at (400-225)/2 = 87. TinyWidget: 3*1080/1920
// rounds down to a single row.
INSTANTIATE_TEST_SUITE_P(Cases, FitFrameRectTest,
    ::testing::Values(FitCase { "WideFrameBarsAboveAndBelow", { 400, 300 }, 1920, 1080, { 0, 37, 400, 225 } },
        FitCase { "TallFrameBarsLeftAndRight", { 400, 300 }, 480, 640, { 87, 0, 225, 300 } },
        FitCase { "ExactAspectFillsTheArea", { 320, 180 }, 1920, 1080, { 0, 0, 320, 180 } },
        FitCase { "TopDownFrameFitsAlike", { 400, 300 }, 1920, -1080, { 0, 37, 400, 225 } },
        FitCase { "TinyWidget", { 3, 2 }, 1920, 1080, { 0, 0, 3, 1 } },
        FitCase { "EmptyArea", { 0, 300 }, 1920, 1080, {} }, FitCase { "ZeroFrameHeight", { 400, 300 }, 1920, 0, {} },
        FitCase { "OversizedFrame", { 400, 300 }, kMaxFrameSide + 1, 1080, {} }),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

class FitPictureRectTest : public ::testing::TestWithParam<FitCase> { };

// The area is the client less 6 pixels each way; the picture is centred across with 3 pixels and down
// with 1 pixel added.
TEST_P(FitPictureRectTest, InsetsByThreeAndKeepsTheAspect)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FitPictureRect(c.area, c.frameWidth, c.frameHeight), c.expected);
}

// Plate: 226x86 less 6 is 220x80. 160x40 scaled to 220 wide is 55 high, centred at (80-55)/2 = 12,
// then moved by 3 and 1 to (3, 13). NoRoomInsideTheInset leaves a zero-width area, so nothing is
// placed.
INSTANTIATE_TEST_SUITE_P(Cases, FitPictureRectTest,
    ::testing::Values(FitCase { "WidePicture", { 406, 306 }, 1920, 1080, { 3, 38, 400, 225 } },
        FitCase { "TallPicture", { 406, 306 }, 480, 640, { 90, 1, 225, 300 } },
        FitCase { "TopDownPicture", { 406, 306 }, 1920, -1080, { 3, 38, 400, 225 } },
        FitCase { "PlatePicture", { 226, 86 }, 160, 40, { 3, 13, 220, 55 } },
        FitCase { "NoRoomInsideTheInset", { 6, 100 }, 160, 40, {} },
        FitCase { "ZeroPictureHeight", { 406, 306 }, 160, 0, {} }),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

// One ruler case: the client size, the frame size, the expected axis column, the rows the ruler
// spans, the long-tick labels and the row of the tick labelled 0.
struct RulerCase {
    const char* name;
    QSize client;
    int frameWidth;
    int frameHeight;
    int axisX;
    int top;
    int bottom;
    std::vector<std::string> labels; // of the long ticks, top to bottom
    int zeroY; // the tick labelled 0
};

std::ostream& operator<<(std::ostream& out, const RulerCase& c)
{
    return out << c.name;
}

class ComputeRulerTest : public ::testing::TestWithParam<RulerCase> { };

TEST_P(ComputeRulerTest, TicksEvery50RowsLabelledFromTheMiddle)
{
    const RulerCase& c = GetParam();
    const RulerLayout ruler = ComputeRuler(QRect(QPoint(0, 0), c.client), c.frameWidth, c.frameHeight);
    EXPECT_EQ(ruler.axisX, c.axisX);
    EXPECT_EQ(ruler.top, c.top);
    EXPECT_EQ(ruler.bottom, c.bottom);
    // The unit is the gap between the axis and the right edge. Long ticks start three units left
    // of that edge and short ones two, so at 1280 wide with the axis at 1272 they start at 1256
    // and 1264.
    const int unit = c.client.width() - c.axisX;

    std::vector<std::string> labels;
    int zeroY = -1;
    for (size_t i = 0; i < ruler.ticks.size(); ++i) {
        const RulerTick& tick = ruler.ticks[i];
        EXPECT_GE(tick.y, ruler.top);
        EXPECT_LT(tick.y, ruler.bottom);
        EXPECT_EQ(tick.left, c.client.width() - (tick.major ? 3 : 2) * unit) << "tick " << i;
        if (i > 0) {
            EXPECT_NE(tick.major, ruler.ticks[i - 1].major) << "long and short alternate";
        }
        if (!tick.major)
            continue;
        labels.push_back(tick.label.toStdString());
        if (tick.label == "0")
            zeroY = tick.y;
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(zeroY, c.zeroY);
}

// Labels count frame rows away from the middle row, so 1080 rows give 500 down to 0 and back up to
// 500.
const std::vector<std::string> kEveryLabel { "500", "400", "300", "200", "100", "0", "100", "200", "300", "400",
    "500" };
// On smaller views the long ticks keep their places, but every other one carries an empty label.
const std::vector<std::string> kEverySecondLabel { "", "400", "", "200", "", "0", "", "200", "", "400", "" };

// The tall widget's ruler spans only the picture's rows (187 to 413), with 0 at the client's
// middle row 300. The 10-pixel widget has its axis on the right edge, so the unit is 0.
INSTANTIATE_TEST_SUITE_P(Cases, ComputeRulerTest,
    ::testing::Values(
        // at least 640 px shown: halved unit, every label
        RulerCase { "LargeViewLabelsEveryLongTick", { 1280, 640 }, 1920, 1080, 1272, 0, 640, kEveryLabel, 320 },
        RulerCase { "TopDownFrameAlike", { 1280, 640 }, 1920, -1080, 1272, 0, 640, kEveryLabel, 320 },
        RulerCase { "SmallerViewLabelsEverySecond", { 960, 540 }, 1920, 1080, 947, 0, 540, kEverySecondLabel, 270 },
        RulerCase { "TallWidgetRulerSpansThePicture", { 400, 600 }, 1920, 1080, 395, 187, 413, kEverySecondLabel, 300 },
        RulerCase { "FewRowsLabelEveryLongTick", { 640, 480 }, 640, 480, 628, 0, 480,
            { "200", "100", "0", "100", "200" }, 240 },
        RulerCase { "TinyWidget", { 10, 10 }, 1920, 1080, 10, 2, 8,
            { "", "400", "", "200", "", "0", "", "200", "", "400" }, 5 }),
    [](const ::testing::TestParamInfo<RulerCase>& param) { return std::string(param.param.name); });

TEST(ComputeRuler, NothingForEmptySizes)
{
    struct Case {
        QSize client;
        int frameWidth;
        int frameHeight;
    };
    // Each case has exactly one empty or out-of-range side: a zero client side, a zero frame side,
    // a side past kMaxFrameSide or a negative width. Each must give no ticks.
    const Case cases[] = {
        { { 0, 480 }, 640, 480 },
        { { 640, 0 }, 640, 480 },
        { { 640, 480 }, 0, 480 },
        { { 640, 480 }, 640, 0 },
        { { 640, 480 }, 640, kMaxFrameSide + 1 },
        { { 640, 480 }, -640, 480 },
    };
    for (const Case& c : cases) {
        const RulerLayout ruler = ComputeRuler(QRect(QPoint(0, 0), c.client), c.frameWidth, c.frameHeight);
        EXPECT_TRUE(ruler.ticks.empty()) << c.client.width() << "x" << c.client.height() << " frame " << c.frameWidth
                                         << "x" << c.frameHeight;
    }
}

TEST(ComputeRuler, LabelBoxesSitLeftOfTheTicksAndShiftOnLargeViews)
{
    // On the large view the first tick is long and labelled. Its box runs from the left edge to
    // 1280 - 18 - 8 + 10 - 1 = 1263 (inclusive corner). It spans from 16 rows above the tick to
    // the bottom row.
    const RulerLayout large = ComputeRuler(QRect(0, 0, 1280, 640), 1920, 1080);
    ASSERT_FALSE(large.ticks.empty());
    const RulerTick& first = large.ticks.front();
    ASSERT_TRUE(first.major);
    EXPECT_EQ(first.labelRect, QRect(QPoint(0, first.y - 7 - 9), QPoint(1280 - 18 - 8 + 10 - 1, 639)));

    const RulerLayout small = ComputeRuler(QRect(0, 0, 960, 540), 1920, 1080);
    // ticks[0] is a long tick with an empty label and ticks[1] a short one, so ticks[2] is the
    // first labelled tick. Its box starts only 9 rows up and ends at 960 - 18 - 13 - 1 = 928, with
    // no extra shift.
    const RulerTick& labelled = small.ticks[2];
    ASSERT_TRUE(labelled.major);
    EXPECT_EQ(labelled.labelRect, QRect(QPoint(0, labelled.y - 9), QPoint(960 - 18 - 13 - 1, 539)));
}

TEST(BgrRowStride, RowsArePaddedToFourBytes)
{
    // Three bytes a pixel, rounded up to a multiple of four: width 1 gives 3 -> 4, width 3 gives 9
    // -> 12, width 4 gives exactly 12 and width 1920 gives 5760. Zero, negative and oversized
    // widths give 0.
    const std::pair<int, qint64> cases[]
        = { { 1, 4 }, { 2, 8 }, { 3, 12 }, { 4, 12 }, { 1920, 5760 }, { 0, 0 }, { -1, 0 }, { kMaxFrameSide + 1, 0 } };
    for (const auto& [width, stride] : cases)
        EXPECT_EQ(BgrRowStride(width), stride) << "width " << width;
}

} // namespace
