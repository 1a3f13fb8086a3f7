/*
 * Tests the zone form logic. ZoneMapping converts points and zones between frame pixels and view
 * pixels, places the letterboxed or pillarboxed picture inside the view and clamps clicks in the
 * bars. ZoneSideForm keeps zones in frame pixels, gives view copies only once a frame size is
 * known, and adds, removes and clears zones. ZoneSettingsTexts builds the report and list strings.
 */
#include "settings/zones/ZoneSettingsForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// Lets gtest print ZonePoint values as (x, y) when an EXPECT_EQ on points fails.
std::ostream& operator<<(std::ostream& out, const ZonePoint& point)
{
    return out << "(" << point.x << ", " << point.y << ")";
}

namespace {

// Builds a zone by appending each point at index iNumPoint, which starts at zero from the
// value-initialisation and ends as the point count.
ZqvZone Zone(std::initializer_list<ZonePoint> points, int32_t direction = 0)
{
    ZqvZone zone {};
    for (const ZonePoint& point : points) {
        zone.PointX[zone.iNumPoint] = point.x;
        zone.PointY[zone.iNumPoint] = point.y;
        ++zone.iNumPoint;
    }
    zone.iDirection = direction;
    return zone;
}

// Appends the zones in the order given.
ZoneList List(std::initializer_list<ZqvZone> zones)
{
    ZoneList list;
    for (const ZqvZone& zone : zones)
        list.Append(zone);
    return list;
}

TEST(ZoneMapping, GoesThroughThePictureTheViewDraws)
{
    struct Case {
        const char* name;
        PixelSize frame;
        PixelSize view;
        ZonePoint framePoint;
        ZonePoint viewPoint;
    };
    // Worked case: 1920x1080 in 640x480 scales by a third to 640x360, leaving (480-360)/2 = 60
    // rows of bar above, so frame point (960, 540) lands at (320, 180+60) = (320, 240).
    const Case cases[] = {
        { "same aspect", { 1920, 1080 }, { 640, 360 }, { 960, 540 }, { 320, 180 } },
        { "same aspect, last pixel", { 1920, 1080 }, { 640, 360 }, { 1919, 1079 }, { 639, 359 } },
        // 640x360 picture 60 rows below the view's top
        { "bars above and below", { 1920, 1080 }, { 640, 480 }, { 0, 0 }, { 0, 60 } },
        { "bars above and below, middle", { 1920, 1080 }, { 640, 480 }, { 960, 540 }, { 320, 240 } },
        // 480x360 picture 80 columns right of the view's left edge
        { "bars left and right", { 1280, 960 }, { 640, 360 }, { 640, 480 }, { 320, 180 } },
        { "bars left and right, corner", { 1280, 960 }, { 640, 360 }, { 1279, 959 }, { 559, 359 } },
        { "top-down rows", { 1920, -1080 }, { 640, 480 }, { 960, 540 }, { 320, 240 } },
    };
    for (const Case& c : cases) {
        const auto mapping = ZoneMapping::Make(c.frame, c.view);
        ASSERT_TRUE(mapping) << c.name;
        EXPECT_EQ(mapping->ToView(c.framePoint), c.viewPoint) << c.name;
        const ZonePoint back = mapping->ToFrame(c.viewPoint);
        // One view pixel covers this many frame pixels, e.g. 1920/640 = 3, so mapping back may
        // miss the original by up to that much.
        const int32_t slackX = c.frame.width / mapping->Picture().width;
        // The absolute value covers frames whose height is negative for top-down rows.
        const int32_t slackY = std::abs(c.frame.height) / mapping->Picture().height;
        EXPECT_LE(std::abs(back.x - c.framePoint.x), slackX) << c.name;
        EXPECT_LE(std::abs(back.y - c.framePoint.y), slackY) << c.name;
    }
}

TEST(ZoneMapping, RoundTripsWithinAPixel)
{
    // 517x389 gives a non-integer scale, which tests the rounding more than the even sizes do.
    for (const PixelSize view : { PixelSize { 640, 360 }, PixelSize { 640, 480 }, PixelSize { 517, 389 } }) {
        const auto mapping = ZoneMapping::Make({ 1920, 1080 }, view);
        ASSERT_TRUE(mapping);
        const PictureBox& picture = mapping->Picture();
        // Steps of 7 and 11 sample the picture area rather than visiting every pixel.
        for (int32_t x = picture.x; x < picture.x + picture.width; x += 7) {
            for (int32_t y = picture.y; y < picture.y + picture.height; y += 11) {
                const ZonePoint there = mapping->ToView(mapping->ToFrame(ZonePoint { x, y }));
                ASSERT_LE(std::abs(there.x - x), 1) << x << "," << y << " in " << view.width << "x" << view.height;
                ASSERT_LE(std::abs(there.y - y), 1) << x << "," << y << " in " << view.width << "x" << view.height;
            }
        }
    }
}

TEST(ZoneMapping, ClampsClicksInTheBarsToThePicture)
{
    // 1920x1080 in 640x480: the picture spans rows 60..419.
    const auto letterbox = ZoneMapping::Make({ 1920, 1080 }, { 640, 480 });
    ASSERT_TRUE(letterbox);
    // Row 10 lies in the top bar and clamps to the picture's first row, frame y 0, while x maps as
    // 100*3 = 300.
    EXPECT_EQ(letterbox->ToFrame(ZonePoint { 100, 10 }), (ZonePoint { 300, 0 }));
    // Row 470 clamps to the last picture row 419, and (419-60)*3 = 1077, not 1079.
    EXPECT_EQ(letterbox->ToFrame(ZonePoint { 100, 470 }), (ZonePoint { 300, 1077 }));
    EXPECT_EQ(letterbox->ToFrame(ZonePoint { -5, 9999 }), (ZonePoint { 0, 1077 }));
    // 1280x960 in 640x360: the picture spans columns 80..559.
    const auto pillarbox = ZoneMapping::Make({ 1280, 960 }, { 640, 360 });
    ASSERT_TRUE(pillarbox);
    // Column 10 clamps to picture column 80, frame x 0, and row 90 maps as 90/0.375 = 240.
    EXPECT_EQ(pillarbox->ToFrame(ZonePoint { 10, 90 }), (ZonePoint { 0, 240 }));
    // Column 630 clamps to 559, and (559-80)/0.375 = 1277.33 truncates to 1277.
    EXPECT_EQ(pillarbox->ToFrame(ZonePoint { 630, 90 }), (ZonePoint { 1277, 240 }));
}

TEST(ZoneMapping, NeedsAFrameSizeAndAView)
{
    // Make gives no mapping when the frame or view has a zero side, or when a frame side exceeds
    // kMaxFrameSide.
    EXPECT_FALSE(ZoneMapping::Make({ 0, 0 }, { 640, 360 }));
    EXPECT_FALSE(ZoneMapping::Make({ 1920, 0 }, { 640, 360 }));
    EXPECT_FALSE(ZoneMapping::Make({ 1920, 1080 }, { 0, 0 }));
    EXPECT_FALSE(ZoneMapping::Make({ kMaxFrameSide + 1, 1080 }, { 640, 360 }));
}

TEST(ZoneMapping, ConvertsWholeZonesKeepingDirectionAndCount)
{
    const auto mapping = ZoneMapping::Make({ 1920, 1080 }, { 640, 480 });
    ASSERT_TRUE(mapping);
    ZqvZone zone = Zone({ { 0, 0 }, { 1917, 0 }, { 1917, 1077 } }, 2);
    // Only the first iNumPoint slots are points, so the conversion must leave this slot untouched.
    zone.PointX[3] = 4444; // beyond iNumPoint: not a point
    const ZqvZone view = mapping->ZoneToView(zone);
    EXPECT_EQ(view.iNumPoint, 3);
    EXPECT_EQ(view.iDirection, 2);
    // 1917/3 = 639, and for the y below, 1077/3 + 60 = 419.
    EXPECT_EQ(view.PointX[1], 639);
    EXPECT_EQ(view.PointY[2], 419);
    EXPECT_EQ(view.PointX[3], 4444);
    // 1917 and 1077 are multiples of 3, so this round trip is exact.
    EXPECT_EQ(mapping->ZoneToFrame(view), zone);
}

TEST(ZoneSideForm, HoldsFetchedZonesUnconvertedUntilAFrameSizeIsKnown)
{
    const ZoneList fetched = List({ Zone({ { 100, 200 }, { 1000, 200 }, { 1000, 900 } }, 1), Zone({ { 5, 5 } }) });
    ZoneSideForm side;
    side.Load(fetched);
    // A zero frame size means the frame size is not yet known.
    side.SetGeometry({ 0, 0 }, { 640, 480 });
    EXPECT_FALSE(side.CanEdit());
    EXPECT_TRUE(side.ViewZones().Empty());
    EXPECT_FALSE(side.AddFromView(Zone({ { 10, 10 } })));
    // Until a frame size is known, the fetched zones stay exactly as loaded.
    EXPECT_EQ(side.Zones(), fetched);

    side.SetGeometry({ 1920, 1080 }, { 640, 480 });
    ASSERT_TRUE(side.CanEdit());
    ASSERT_EQ(side.ViewZones().Count(), 2);
    // 1000/3 = 333, and for the y below, 900/3 + 60 = 360.
    EXPECT_EQ(side.ViewZones()[0].PointX[1], 333);
    EXPECT_EQ(side.ViewZones()[0].PointY[2], 360);
    // Shown and resized, never edited: the zones go back exactly as fetched.
    side.SetGeometry({ 1920, 1080 }, { 317, 211 });
    EXPECT_EQ(side.Zones(), fetched);
}

TEST(ZoneSideForm, AddsDrawnZonesInFramePixelsAndDeletes)
{
    ZoneSideForm side;
    side.SetGeometry({ 1920, 1080 }, { 640, 480 });
    // (320, 240) maps to (960, 540), and (639, 5) clamps row 5 into the picture and becomes (1917,
    // 0).
    ASSERT_TRUE(side.AddFromView(Zone({ { 320, 240 }, { 639, 5 } })));
    ASSERT_TRUE(side.AddFromView(Zone({ { 1, 61 } })));
    EXPECT_EQ(side.Zones(), List({ Zone({ { 960, 540 }, { 1917, 0 } }), Zone({ { 3, 3 } }) }));
    // List items number the zones from 1 and end in a space.
    EXPECT_EQ(side.ListTexts(), (std::vector<std::string> { "Zone 1 ", "Zone 2 " }));

    // Indices run from 0, so index 2 is past the two zones and nothing is removed.
    EXPECT_FALSE(side.Remove(2));
    ASSERT_TRUE(side.Remove(0));
    EXPECT_EQ(side.Zones(), List({ Zone({ { 3, 3 } }) }));
    side.Clear();
    EXPECT_TRUE(side.Zones().Empty());
    EXPECT_TRUE(side.ListTexts().empty());
}

TEST(ZoneSettingsTexts, Reports)
{
    using ZoneSettingsTexts::Report;
    using ZoneSettingsTexts::ReportText;
    // The report names the action, the sensor as IR or Color, and the outcome as succ. or fail.
    EXPECT_EQ(ReportText(Report::Set, ZoneSensor::Infrared, true), "Set zone setting IR succ.");
    EXPECT_EQ(ReportText(Report::Set, ZoneSensor::Colour, false), "Set zone setting Color fail.");
    EXPECT_EQ(ReportText(Report::Delete, ZoneSensor::Infrared, false), "Delete zone IR fail.");
    EXPECT_EQ(ReportText(Report::Delete, ZoneSensor::Colour, true), "Delete zone Color succ.");
    EXPECT_EQ(ZoneSettingsTexts::ListItem(3), "Zone 3 ");
    // Passing true as the second argument drops the trailing space.
    EXPECT_EQ(ZoneSettingsTexts::ListItem(3, true), "Zone 3");
}

} // namespace
