/*
 * Tests CBmpStatic, a widget that shows the BGR frames given to ShowFrame, a placeholder before
 * the first frame, an optional ruler, zones edited with the mouse and an aiming overlay. The base
 * fixture makes a shown 200 x 100 view with ruler 0 and a blue placeholder, and each test reads
 * the result by grabbing the widget into an image. Near allows a small difference where frame
 * pixels are scaled, while window colour, bars, zones and the ruler are compared exactly.
 * CBmpStaticZones adds a spy on ZoneClosed and turns zone editing on. CBmpStaticAiming switches to
 * aiming mode on a 300 x 180 view.
 */
#include "console/controls/CBmpStatic.h"

#include "tests/console/controls/TestFrames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(128, 128, 128);

void Show(CBmpStatic& view, const std::vector<uint8_t>& bits, int width, int height)
{
    // Passes the vector's real size as the length, so the frame is complete; tests that need a
    // wrong length call ShowFrame directly.
    view.ShowFrame(bits.data(), static_cast<int32_t>(bits.size()), width, height);
}

::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance = 2)
{
    // Each channel may differ by up to tolerance, 2 by default. On failure both colours are
    // printed as red, green, blue.
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual)
                                         << ") expected (" << qRed(expected) << "," << qGreen(expected) << ","
                                         << qBlue(expected) << ")";
}

CBmpStatic::PlaceholderMaker Placeholder(QRgb colour)
{
    // The maker builds a pixmap of whatever size the view asks for and fills it with one colour,
    // so the placeholder is recognised at any pixel.
    return [colour](QSize size) {
        QPixmap placeholder(size);
        placeholder.fill(QColor(colour));
        return placeholder;
    };
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type)
        : m_type(type)
    {
    }
    int count = 0;

protected:
    // Returns false so every event still reaches the view; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

class CBmpStaticTest : public ::testing::Test {
protected:
    CBmpStaticTest()
    {
        view.resize(200, 100);
        // Ruler 0 keeps red ruler lines out of the pixels the tests check, and the blue
        // placeholder marks a view that has shown no frame.
        view.SetRuler(0);
        view.SetPlaceholder(Placeholder(kBlue));
        view.show();
    }

    QImage Grab() { return view.grab().toImage(); }

    CBmpStatic view;
};

TEST_F(CBmpStaticTest, StillPictureIsInsetOnTheWindowColour)
{
    view.SetDrawMode(CBmpStatic::kDrawStill);
    // Still mode insets the picture on the window colour 0xF0F0F0. It covers x 53..146 and y
    // 1..94, so row 98 and column 52 lie outside it.
    Show(view, SolidBgrFrame(40, 40, kRed), 40, 40); // into 200 x 100: 94 x 94 at (53, 1)
    const QImage image = Grab();
    EXPECT_EQ(image.pixel(1, 50), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(image.pixel(52, 50), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_TRUE(Near(image.pixel(54, 50), kRed));
    EXPECT_TRUE(Near(image.pixel(100, 2), kRed));
    EXPECT_EQ(image.pixel(100, 98), qRgb(0xF0, 0xF0, 0xF0));
}

// The placeholder is made at the size it is shown, so its drawing keeps its proportions in any view.
TEST_F(CBmpStaticTest, PlaceholderIsMadeAtTheViewsSizeAgainAfterAResize)
{
    std::vector<QSize> made;
    view.SetPlaceholder([&made](QSize size) {
        made.push_back(size);
        return Placeholder(kBlue)(size);
    });
    Grab();
    view.resize(300, 120);
    Grab();
    Grab();
    // The second grab at 300 x 120 must not build the placeholder again: exactly one build per
    // size shown.
    EXPECT_EQ(made, (std::vector<QSize> { QSize(200, 100), QSize(300, 120) }));
}

// The control paints its whole area itself: what no picture covers gets the window colour.
TEST_F(CBmpStaticTest, AreaNoPictureCoversGetsTheWindowColour)
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, QColor(kGreen));
    view.setPalette(palette);
    // A null maker means no placeholder, so an empty view shows only the palette's window colour.
    view.SetPlaceholder(nullptr);
    EXPECT_EQ(Grab().pixel(100, 50), kGreen) << "no placeholder, no picture";

    view.SetDrawMode(CBmpStatic::kDrawStill);
    Show(view, SolidBgrFrame(40, 40, kRed), 40, 40);
    // After the resize, the picture is still drawn where it was composed for 200 x 100, and the
    // new strip at the right and bottom gets green.
    view.resize(300, 150); // the picture composed for 200 x 100 is shown until the next one
    const QImage image = Grab();
    EXPECT_TRUE(Near(image.pixel(100, 50), kRed));
    EXPECT_EQ(image.pixel(250, 50), kGreen);
    EXPECT_EQ(image.pixel(100, 130), kGreen);
}

TEST_F(CBmpStaticTest, SquareFrameIsFittedBetweenBarsAndTheFrameSizeRecorded)
{
    EXPECT_EQ(Grab().pixel(100, 50), kBlue) << "placeholder before the first frame";
    Show(view, SolidBgrFrame(40, 40, kRed), 40, 40);
    const QImage image = Grab();
    // Outside still mode, a 40 x 40 frame is scaled to the full height of 100, filling about x
    // 50..149, with white bars on both sides.
    EXPECT_TRUE(Near(image.pixel(100, 50), kRed));
    EXPECT_TRUE(Near(image.pixel(51, 1), kRed));
    EXPECT_TRUE(Near(image.pixel(148, 98), kRed));
    EXPECT_EQ(image.pixel(48, 50), kWhite) << "bar left of the picture";
    EXPECT_EQ(image.pixel(151, 50), kWhite) << "bar right of the picture";
    EXPECT_EQ(view.FrameWidth(), 40);
    EXPECT_EQ(view.FrameHeight(), 40);

    // ClearFrame brings the placeholder back.
    view.ClearFrame();
    EXPECT_EQ(Grab().pixel(100, 50), kBlue) << "a cleared view shows its placeholder";
}

TEST_F(CBmpStaticTest, BarsTurnWhiteWhenTheFrameShapeChanges)
{
    for (int i = 0; i < 2; ++i) {
        Show(view, SolidBgrFrame(40, 40, kRed), 40, 40); // 100 x 100 in the middle
        Grab();
    }
    for (int i = 0; i < 3; ++i) {
        // 80 x 20 becomes 200 x 50 in rows 25..74. Rows 10 and 90 held red bars' neighbours
        // before, so they must now be repainted white; three frames check it still holds after the
        // first.
        Show(view, SolidBgrFrame(80, 20, kGreen), 80, 20); // 200 x 50, bars above and below
        const QImage image = Grab();
        EXPECT_TRUE(Near(image.pixel(100, 50), kGreen)) << "frame " << i;
        EXPECT_EQ(image.pixel(100, 10), kWhite) << "frame " << i;
        EXPECT_EQ(image.pixel(100, 90), kWhite) << "frame " << i;
    }
}

class CBmpStaticOrientation : public CBmpStaticTest, public ::testing::WithParamInterface<OrientationCase> { };

TEST_P(CBmpStaticOrientation, FrameIsShownUpright)
{
    const bool bottomUp = GetParam().bottomUp;
    // A bottom-up frame comes with a positive height and a top-down one with a negative height;
    // either way the first ten rows of the picture are red and must be at the top.
    const int height = bottomUp ? 20 : -20;
    Show(view, MakeBgrFrame(40, 20, bottomUp, [](int, int y) { return y < 10 ? kRed : kBlue; }), 40, height);
    const QImage image = Grab();
    EXPECT_TRUE(Near(image.pixel(100, 5), kRed)) << "top";
    EXPECT_TRUE(Near(image.pixel(100, 85), kBlue)) << "bottom";
    EXPECT_EQ(view.FrameHeight(), height) << "the height keeps its sign";
}

INSTANTIATE_TEST_SUITE_P(Cases, CBmpStaticOrientation, Orientations(), OrientationName);

// Every case must leave the blue placeholder in place. They cover a length one byte short, a zero
// or negative side, a side above kMaxFrameSide, and the most negative int32_t height, whose
// negation does not fit an int32_t.
TEST_F(CBmpStaticTest, FramesThatCannotBeShownAreIgnored)
{
    const std::vector<uint8_t> frame = SolidBgrFrame(40, 20, kRed);
    const auto size = static_cast<int32_t>(frame.size());
    struct Case {
        const char* name;
        int32_t length;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        { "ShortByOneByte", size - 1, 40, 20 },
        { "ShortTopDown", size - 1, 40, -20 },
        { "ZeroWidth", size, 0, 20 },
        { "ZeroHeight", size, 40, 0 },
        { "NegativeWidth", size, -40, 20 },
        { "HugeHeight", size, 40, kMaxFrameSide + 1 },
        { "MostNegativeHeight", size, 40, std::numeric_limits<int32_t>::min() },
    };
    for (const Case& c : cases) {
        view.ShowFrame(frame.data(), c.length, c.width, c.height);
        EXPECT_EQ(Grab().pixel(100, 50), kBlue) << c.name;
    }
    view.ShowFrame(nullptr, size, 40, 20);
    EXPECT_EQ(Grab().pixel(100, 50), kBlue) << "no bits";

    view.hide();
    // A frame shown while the view is hidden is dropped entirely, so FrameWidth stays 0 after it
    // is shown again.
    Show(view, frame, 40, 20);
    view.show();
    EXPECT_EQ(Grab().pixel(100, 50), kBlue) << "a hidden view ignores frames";
    EXPECT_EQ(view.FrameWidth(), 0);
}

TEST_F(CBmpStaticTest, BurstFromAWorkerWhileTheUiIsBusyPaintsTheNewestWithOneRepaintRequest)
{
    // Repaint requests are counted as MetaCall events reaching the view.
    EventCounter repaintRequests(QEvent::MetaCall);
    view.installEventFilter(&repaintRequests);
    const std::vector<uint8_t> older = SolidBgrFrame(64, 32, kGreen);
    const QRgb newestColours[] = { kRed, kGrey };

    int round = 0;
    for (const QRgb newestColour : newestColours) {
        ++round;
        const std::vector<uint8_t> newest = SolidBgrFrame(64, 32, newestColour);
        // The UI thread is blocked in join while the burst arrives.
        std::thread worker([&] {
            for (int i = 0; i < 300; ++i)
                Show(view, older, 64, 32);
            Show(view, newest, 64, 32);
        });
        worker.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(repaintRequests.count, round) << "one repaint asked for per burst";
        EXPECT_TRUE(Near(Grab().pixel(100, 50), newestColour)) << "round " << round;
    }
}

TEST_F(CBmpStaticTest, RulerIsDrawnOnlyWhenTheRulerValueIsOne)
{
    view.resize(320, 180);
    const std::vector<uint8_t> frame = SolidBgrFrame(64, 36, kGrey);
    struct Case {
        int ruler;
        bool drawn;
    };
    // Only ruler value 1 draws; -1 and 0 must both leave the axis column without red.
    for (const Case c : { Case { 1, true }, Case { -1, false }, Case { 0, false } }) {
        view.SetRuler(c.ruler);
        Show(view, frame, 64, 36);
        // The axis column comes from ComputeRuler for the same view and frame size, and row 90 is
        // the view's middle.
        const RulerLayout ruler = ComputeRuler(QRect(0, 0, 320, 180), 64, 36);
        const QRgb axis = Grab().pixel(ruler.axisX, 90);
        EXPECT_EQ(axis == kRed, c.drawn) << "ruler value " << c.ruler;
    }
}

// Zone editing through the mouse.
class CBmpStaticZones : public CBmpStaticTest {
protected:
    CBmpStaticZones()
        : closed(&view, &CBmpStatic::ZoneClosed)
    {
        view.SetZoneEditing(true);
    }

    void Click(Qt::MouseButton button, QPoint at = QPoint(5, 5)) { QTest::mouseClick(&view, button, {}, at); }

    // Zones marked by the x of their first point.
    void SetZones(const std::vector<int>& marks)
    {
        ZoneList zones;
        for (const int mark : marks) {
            ZqvZone zone {};
            // Each zone has one point whose x is its mark, so Marks reads back the order of the
            // list.
            zone.PointX[0] = mark;
            zone.iNumPoint = 1;
            zones.Append(zone);
        }
        view.SetZones(std::move(zones));
    }

    std::vector<int> Marks() const
    {
        std::vector<int> marks;
        for (const ZqvZone& zone : view.Zones())
            marks.push_back(zone.PointX[0]);
        return marks;
    }

    QSignalSpy closed;
};

TEST_F(CBmpStaticZones, SixtyFifthPointIsDroppedAndARightClickClosesThePolygon)
{
    std::vector<QPoint> clicks;
    for (int i = 0; i < 65; ++i) {
        // A 13 by 5 grid of distinct points 15 and 19 pixels apart; for example click 14 is at
        // (16, 20).
        clicks.emplace_back(1 + i % 13 * 15, 1 + i / 13 * 19);
        Click(Qt::LeftButton, clicks.back());
    }
    // The 65th click is not added; a polygon holds at most 64 points.
    ASSERT_EQ(view.WorkZone().iNumPoint, 64);
    Click(Qt::RightButton);

    ASSERT_EQ(closed.count(), 1);
    ASSERT_EQ(view.Zones().Count(), 1);
    const ZqvZone& zone = view.Zones()[0];
    EXPECT_EQ(zone.iNumPoint, 64);
    EXPECT_EQ(zone.iDirection, 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(QPoint(zone.PointX[i], zone.PointY[i]), clicks[static_cast<size_t>(i)]) << "point " << i;
    EXPECT_TRUE(view.IsPolygonClosed());
    // Closing moves the points into the list, empties the work polygon and selects the new zone.
    EXPECT_EQ(view.WorkZone().iNumPoint, 0);
    EXPECT_EQ(view.SelectedZone(), 0);
}

TEST_F(CBmpStaticZones, RightClickWithoutANewPolygonDoesNothingAndAOnePointZoneCloses)
{
    SetZones({ 10, 20 });
    view.SelectZone(0);
    Click(Qt::RightButton);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(view.Zones().Count(), 2);

    // The first click starts a new polygon and selects it as index 2, after the two existing
    // zones.
    Click(Qt::LeftButton, QPoint(33, 44));
    EXPECT_EQ(view.SelectedZone(), 2) << "the zone being drawn is the highlighted one";
    Click(Qt::RightButton);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(Marks(), (std::vector<int> { 10, 20, 33 }));
    EXPECT_EQ(view.Zones()[2].PointY[0], 44);
    EXPECT_EQ(view.Zones()[2].iNumPoint, 1);
    EXPECT_EQ(view.SelectedZone(), 2);

    // With no point added since the last close, the work polygon is empty and a right click closes
    // nothing.
    Click(Qt::RightButton);
    EXPECT_EQ(closed.count(), 1) << "no new point since the last close";
}

TEST_F(CBmpStaticZones, ClicksChangeNothingWhileEditingIsOff)
{
    view.SetZoneEditing(false);
    Click(Qt::LeftButton);
    Click(Qt::RightButton);
    EXPECT_EQ(view.WorkZone().iNumPoint, 0);
    EXPECT_EQ(view.Zones().Count(), 0);
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(CBmpStaticZones, AfterTheLastZoneIsDeletedANewPolygonClosesIntoAOneZoneList)
{
    SetZones({ 10 });
    view.DeleteZone(0);
    EXPECT_EQ(view.Zones().Count(), 0);
    EXPECT_TRUE(view.Zones().Empty());
    Click(Qt::LeftButton, QPoint(7, 8));
    // Two points make the closed zone; Marks shows only its first x, 7.
    Click(Qt::LeftButton, QPoint(9, 10));
    Click(Qt::RightButton);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(Marks(), (std::vector<int> { 7 }));
    EXPECT_EQ(view.Zones()[0].iNumPoint, 2);
}

// selected is the zone selected before the delete, index the one deleted, remaining the marks left
// and selectedAfter the selection expected afterwards.
struct DeleteCase {
    const char* name;
    int selected;
    int index;
    std::vector<int> remaining;
    int selectedAfter;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const DeleteCase& c)
{
    return out << c.name;
}

class CBmpStaticDeleteZone : public CBmpStaticZones, public ::testing::WithParamInterface<DeleteCase> { };

TEST_P(CBmpStaticDeleteZone, RemovesTheZoneAndMovesTheSelection)
{
    const DeleteCase& c = GetParam();
    SetZones({ 10, 20, 30 });
    view.SelectZone(c.selected);
    view.DeleteZone(c.index);
    EXPECT_EQ(Marks(), c.remaining);
    EXPECT_EQ(view.SelectedZone(), c.selectedAfter);
    EXPECT_EQ(closed.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CBmpStaticDeleteZone,
    ::testing::Values(DeleteCase { "SelectedLastZone", 2, 2, { 10, 20 }, 1 },
        DeleteCase { "FirstWhileFirstSelected", 0, 0, { 20, 30 }, 0 },
        DeleteCase { "BeforeTheSelection", 2, 0, { 20, 30 }, 1 },
        DeleteCase { "AfterTheSelection", 0, 2, { 10, 20 }, 0 },
        DeleteCase { "MiddleWhileMiddleSelected", 1, 1, { 10, 30 }, 0 },
        DeleteCase { "NegativeIndexEmptiesTheList", 2, -1, {}, 0 },
        DeleteCase { "IndexPastTheEndChangesNothing", 1, 3, { 10, 20, 30 }, 1 }),
    [](const ::testing::TestParamInfo<DeleteCase>& param) { return std::string(param.param.name); });

TEST_F(CBmpStaticZones, ZonesAreDrawnOverTheFrameSelectedGreenOthersRedWorkPolygonGreen)
{
    ZoneList zones;
    // Each zone is a two-point line from x 20 to 60, the first at y 20 and the second at y 50; the
    // frame fills the 200 x 100 view.
    zones.Append(ZqvZone { { 20, 60 }, { 20, 20 }, 2, 0 }); // selected
    zones.Append(ZqvZone { { 20, 60 }, { 50, 50 }, 2, 0 });
    view.SetZones(std::move(zones));
    Click(Qt::LeftButton, QPoint(100, 80));
    Click(Qt::LeftButton, QPoint(180, 80));
    // The clicks made the new polygon the selected zone, so zone 0 is selected again afterwards.
    view.SelectZone(0);
    Show(view, SolidBgrFrame(200, 100, kGrey), 200, 100);

    QImage image = Grab();
    EXPECT_EQ(image.pixel(40, 20), kGreen) << "selected zone";
    EXPECT_EQ(image.pixel(40, 50), kRed) << "other zone";
    EXPECT_EQ(image.pixel(140, 80), kGreen) << "polygon being drawn";
    EXPECT_TRUE(Near(image.pixel(40, 35), kGrey)) << "inside a zone: hollow";

    // With editing off, none of the zones or the work polygon is drawn.
    view.SetZoneEditing(false);
    image = Grab();
    EXPECT_TRUE(Near(image.pixel(40, 20), kGrey)) << "no zones while editing is off";
    EXPECT_TRUE(Near(image.pixel(140, 80), kGrey));
}

// The aiming overlay on a 300 x 180 view: windows at x 100..200, y 10..50, 70..110 and 130..170.
class CBmpStaticAiming : public CBmpStaticTest {
protected:
    CBmpStaticAiming()
    {
        view.resize(300, 180);
        view.SetRuler(1);
        view.SetDrawMode(CBmpStatic::kDrawAiming);
    }

    const std::vector<uint8_t> frame = SolidBgrFrame(60, 36, kGrey);
};

TEST_F(CBmpStaticAiming, OverlayDimsTheFrameOutsideItsWindows)
{
    Show(view, frame, 60, 36);
    // Only every second call to ShowFrame in aiming mode draws, so the frame is shown twice.
    Show(view, frame, 60, 36); // one of two calls draws
    const QImage image = Grab();

    const auto blend = [](int frameValue, int overlayValue) {
        // The overlay covers the frame with weight 60 / 255, using integer division. For 128 under
        // white: 128 + 127 * 60 / 255 = 157; under black: 128 - 7680 / 255 = 98.
        const int value = frameValue + (overlayValue - frameValue) * 60 / 255;
        return qRgb(value, value, value);
    };
    EXPECT_TRUE(Near(image.pixel(20, 30), blend(128, 255))) << "under the white of the overlay";
    EXPECT_TRUE(Near(image.pixel(20, 90), blend(128, 0))) << "under the black horizontal bar";
    EXPECT_TRUE(Near(image.pixel(150, 60), blend(128, 0))) << "under the black vertical bar";
    EXPECT_TRUE(Near(image.pixel(120, 30), kGrey)) << "inside the upper window";
    EXPECT_TRUE(Near(image.pixel(120, 150), kGrey)) << "inside the lower window";
    EXPECT_TRUE(Near(image.pixel(120, 90), qRgb(67, 67, 67))) << "cross bar inside the middle window";
    EXPECT_TRUE(Near(image.pixel(150, 80), qRgb(67, 67, 67)));
    EXPECT_TRUE(Near(image.pixel(120, 80), kGrey));
    // The ruler is set to 1, yet aiming mode must draw no red in the right-hand column.
    for (int y = 0; y < 180; ++y)
        ASSERT_NE(image.pixel(296, y), kRed) << "no ruler in aiming mode, row " << y;
}

TEST_F(CBmpStaticAiming, OnlyEverySecondCallDrawsCountedOverAllViews)
{
    CBmpStatic other;
    other.resize(300, 180);
    other.SetPlaceholder(Placeholder(kBlue));
    other.SetDrawMode(CBmpStatic::kDrawAiming);
    other.show();
    // The calls go view, other, view, other. Because every second call draws counting over all
    // views, both drawing calls fall on the same view and the other never draws.
    for (int i = 0; i < 2; ++i) {
        Show(view, frame, 60, 36);
        Show(other, frame, 60, 36);
    }
    const bool viewDrew = Grab().pixel(120, 30) != kBlue;
    const bool otherDrew = other.grab().toImage().pixel(120, 30) != kBlue;
    EXPECT_NE(viewDrew, otherDrew) << "calls alternate between the views, so only one of them draws";
}

} // namespace
