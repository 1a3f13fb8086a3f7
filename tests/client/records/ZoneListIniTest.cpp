// The zone list's INI text: layout, compaction of points, the 64-point cap and the bounds of the reader.
#include "client/records/ZoneListIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <ostream>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

// Each point goes at index iNumPoint, which starts at zero because the zone is value-initialised;
// callers here pass at most 64 points.
ZqvZone MakeZone(int32_t direction, const Points& points)
{
    ZqvZone zone {};
    zone.iDirection = direction;
    for (const auto& [x, y] : points) {
        zone.PointX[zone.iNumPoint] = x;
        zone.PointY[zone.iNumPoint] = y;
        ++zone.iNumPoint;
    }
    return zone;
}

Points PointsOf(const ZqvZone& zone)
{
    Points points;
    for (int32_t i = 0; i < zone.iNumPoint; ++i)
        points.emplace_back(zone.PointX[i], zone.PointY[i]);
    return points;
}

std::vector<Points> ReadZones(const std::string& text)
{
    // The one-zone seed shows that the reader replaces the vector's contents: a text with no zones
    // must give an empty list, not the seed.
    std::vector<ZqvZone> zones { MakeZone(9, { { 9, 9 } }) };
    EXPECT_TRUE(IniToZoneList(zones, Bytes(text), Length(text)));
    std::vector<Points> result;
    for (const ZqvZone& zone : zones)
        result.push_back(PointsOf(zone));
    return result;
}

TEST(ZoneListIni, WritesOneSectionPerZoneAfterTheCount)
{
    // The count goes in [ZqvZone]; each zone gets a section with a two-digit index holding its
    // direction, point count and one X and one Y key per point, also indexed with two digits.
    const ZqvZone zones[] = { MakeZone(1, { { 10, 20 }, { 30, 40 } }), MakeZone(-1, {}) };
    std::string text;
    ASSERT_TRUE(ZoneListToIni(zones, 2, text));
    EXPECT_EQ(text,
        CrLf({ "[ZqvZone]", "iNumZone=2", "[Zone00]", "iDirection=1", "iNumPoint=2", "PointX00=10", "PointY00=20",
            "PointX01=30", "PointY01=40", "[Zone01]", "iDirection=-1", "iNumPoint=0" }));

    // A null array with a count of 0 is accepted and gives only the count section.
    ASSERT_TRUE(ZoneListToIni(nullptr, 0, text));
    EXPECT_EQ(text, CrLf({ "[ZqvZone]", "iNumZone=0" }));
}

TEST(ZoneListIni, ListsSurviveWritingAndReading)
{
    std::vector<ZqvZone> zones;
    for (int32_t i = 0; i < 12; ++i) {
        Points points;
        // Zone i has i points, except zone 11, which has the full 64; points are 100*i+j and
        // 1000+j, so zone 11's last Y is 1063.
        for (int32_t j = 0; j < (i == 11 ? 64 : i); ++j)
            points.emplace_back(100 * i + j, 1000 + j);
        zones.push_back(MakeZone(i % 3, points));
    }
    std::string text;
    ASSERT_TRUE(ZoneListToIni(zones.data(), static_cast<int32_t>(zones.size()), text));
    EXPECT_NE(text.find("\r\n[Zone11]\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nPointY63=1063\r\n"), std::string::npos);

    std::vector<ZqvZone> read;
    ASSERT_TRUE(IniToZoneList(read, Bytes(text), Length(text)));
    ASSERT_EQ(read.size(), zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(read[i].iDirection, zones[i].iDirection);
        EXPECT_EQ(PointsOf(read[i]), PointsOf(zones[i]));
    }
}

TEST(ZoneListIni, WriterRefusesWhatTheUnitCannotRead)
{
    ZqvZone zone = MakeZone(0, {});
    std::string text;
    // 64 points are the most a zone may have; 65, a negative point count, a negative zone count
    // and a null array with a nonzero count are refused.
    zone.iNumPoint = 64;
    EXPECT_TRUE(ZoneListToIni(&zone, 1, text));
    zone.iNumPoint = 65;
    EXPECT_FALSE(ZoneListToIni(&zone, 1, text));
    zone.iNumPoint = -1;
    EXPECT_FALSE(ZoneListToIni(&zone, 1, text));
    EXPECT_FALSE(ZoneListToIni(&zone, -1, text));
    EXPECT_FALSE(ZoneListToIni(nullptr, 1, text));
}

struct ZoneReadCase {
    std::string name;
    std::string text;
    std::vector<Points> zones;

    friend std::ostream& operator<<(std::ostream& out, const ZoneReadCase& c) { return out << c.name; }
};

std::string PointLines(int32_t count)
{
    std::string lines;
    for (int32_t j = 0; j < count; ++j) {
        // Indexes below 10 get a leading zero, "PointX07"; X is j and Y is -j, as in FirstPoints.
        const std::string index = (j < 10 ? "0" : "") + std::to_string(j);
        lines += "PointX" + index + "=" + std::to_string(j) + "\r\nPointY" + index + "=" + std::to_string(-j) + "\r\n";
    }
    return lines;
}

Points FirstPoints(int32_t count)
{
    Points points;
    for (int32_t j = 0; j < count; ++j)
        points.emplace_back(j, -j);
    return points;
}

// A negative zone count gives no zones and the section after it is ignored; a point with no X, a
// negative X or an empty X is skipped and later points move up; a missing Y reads as -1.
const ZoneReadCase kZoneReadCases[] = {
    { "NoText", "", {} },
    { "NoZones", CrLf({ "[ZqvZone]", "iNumZone=0" }), {} },
    { "NegativeCount", CrLf({ "[ZqvZone]", "iNumZone=-5", "[Zone00]", "iNumPoint=0" }), {} },
    { "PointWithoutXIsSkipped",
        CrLf({ "[ZqvZone]", "iNumZone=1", "[Zone00]", "iNumPoint=3", "PointX00=1", "PointY00=2", "PointY01=4",
            "PointX02=5", "PointY02=6" }),
        { { { 1, 2 }, { 5, 6 } } } },
    { "NegativeOrEmptyXIsSkippedMissingYIsMinusOne",
        CrLf({ "[ZqvZone]", "iNumZone=1", "[Zone00]", "iNumPoint=3", "PointX00=-1", "PointY00=2",
            "PointX01=", "PointX02=7" }),
        { { { 7, -1 } } } },
    { "KeysBeyondTheAnnouncedPointsAreIgnored",
        CrLf({ "[ZqvZone]", "iNumZone=1", "[Zone00]", "iNumPoint=1", "PointX00=1", "PointY00=1", "PointX01=2",
            "PointY01=2" }),
        { { { 1, 1 } } } },
    { "EightyPointsGiveTheFirst64", "[ZqvZone]\r\niNumZone=1\r\n[Zone00]\r\niNumPoint=80\r\n" + PointLines(80),
        { FirstPoints(64) } },
    { "MissingZoneSectionGivesAnEmptyZone",
        CrLf({ "[ZqvZone]", "iNumZone=3", "[Zone00]", "iNumPoint=1", "PointX00=1", "PointY00=1", "[Zone02]",
            "iNumPoint=1", "PointX00=3", "PointY00=3" }),
        { { { 1, 1 } }, {}, { { 3, 3 } } } },
    { "DeclaredZonesPastTheLastSectionAreEmpty",
        CrLf({ "[ZqvZone]", "iNumZone=2", "[Zone00]", "iNumPoint=1", "PointX00=4", "PointY00=4" }),
        { { { 4, 4 } }, {} } },
    { "HugePointCountVisitsOnlyPresentKeys",
        CrLf({ "[ZqvZone]", "iNumZone=1", "[zone00]", "iNumPoint=2147483647", "pointx2147483646=8",
            "POINTY2147483646=9" }),
        { { { 8, 9 } } } },
};

class ZoneReadTest : public testing::TestWithParam<ZoneReadCase> { };

TEST_P(ZoneReadTest, ReadsTheZonesPresent)
{
    EXPECT_EQ(ReadZones(GetParam().text), GetParam().zones);
}

INSTANTIATE_TEST_SUITE_P(ZoneListIni, ZoneReadTest, testing::ValuesIn(kZoneReadCases), CaseName());

TEST(ZoneListIni, ZoneCountUpToTheCapIsRead)
{
    // 1024 zones reach the cap exactly: the list holds kMaxZoneCount zones, the first empty since
    // [Zone00] is absent, the last from [Zone1023], whose index has four digits.
    const std::string text
        = CrLf({ "[ZqvZone]", "iNumZone=1024", "[Zone1023]", "iNumPoint=1", "PointX00=6", "PointY00=7" });
    const std::vector<Points> zones = ReadZones(text);
    ASSERT_EQ(zones.size(), static_cast<std::size_t>(kMaxZoneCount));
    EXPECT_EQ(zones.front(), Points {});
    EXPECT_EQ(zones.back(), (Points { { 6, 7 } }));
}

TEST(ZoneListIni, ZoneCountOverTheCapFailsWithAnEmptyList)
{
    // Over the cap the reader fails and clears the vector, which held one zone, though a valid
    // [Zone00] follows.
    for (const char* count : { "iNumZone=1025", "iNumZone=2000000000" }) {
        const std::string text = CrLf({ "[ZqvZone]", count, "[Zone00]", "iNumPoint=1", "PointX00=4", "PointY00=4" });
        std::vector<ZqvZone> zones(1);
        EXPECT_FALSE(IniToZoneList(zones, Bytes(text), Length(text))) << count;
        EXPECT_TRUE(zones.empty()) << count;
    }
}

} // namespace
