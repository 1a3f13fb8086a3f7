/*
 * Unit tests for the page-free helpers of GeoTagForm. They cover parsing of the page's
 * CurrLocation and SearchSuccess values, eight-decimal formatting, the ordered query list handed
 * to the page, and reading map addresses from Config.ini with defaults.
 */
#include "administration/browser/GeoTagForm.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

using namespace GeoTagForm;

// Only two finite numbers parse, and empty pieces between ';' are dropped first. A third piece,
// trailing text, a space, NaN or a value beyond double range like 1e400 gives nullopt.
TEST(GeoTagFormTest, CurrentLocationIsExactlyTwoWholeNumbers)
{
    using Position = std::optional<std::pair<double, double>>;
    struct Case {
        const char* value;
        Position position;
    };
    for (const Case& c : {
             Case { "52.52000000;13.40500000", std::pair { 52.52, 13.405 } },
             Case { ";;-33.5;;151.25;", std::pair { -33.5, 151.25 } }, // empty pieces are dropped
             Case { "0;0", std::pair { 0.0, 0.0 } },
             Case { "52.5", std::nullopt },
             Case { "1;2;3", std::nullopt },
             Case { "52.5abc;13.4", std::nullopt }, // not a whole number
             Case { "north;east", std::nullopt },
             Case { "52.5; 13.4", std::nullopt },
             Case { "nan;1", std::nullopt },
             Case { "1e400;1", std::nullopt },
             Case { "", std::nullopt },
         })
        EXPECT_EQ(ParseCurrentLocation(c.value), c.position) << c.value;
}

// After empty pieces are dropped, "1" gives 1 and "2" gives -1. Anything else, including "", "11",
// " 1" and two pieces, gives 0.
TEST(GeoTagFormTest, SearchResultIsOneMarkOrStillRunning)
{
    struct Case {
        const char* value;
        int result;
    };
    for (const Case& c : { Case { "1", 1 }, Case { ";1;", 1 }, Case { "2", -1 }, Case { "0", 0 }, Case { "", 0 },
             Case { "1;2", 0 }, Case { "11", 0 }, Case { " 1", 0 } })
        EXPECT_EQ(ParseSearchResult(c.value), c.result) << c.value;
}

TEST(GeoTagFormTest, PageQueryCarriesThePositionTheMenuLabelsAndTheAddresses)
{
    // Rounding keeps the sign, so -0.000000004 prints as "-0.00000000", and 48.1234567891 rounds
    // up to 48.12345679.
    EXPECT_EQ(FormatCoordinate(-0.000000004), "-0.00000000");
    EXPECT_EQ(PositionText(48.1234567891, -122.5), "48.12345679, -122.50000000");
    // A list of pairs rather than a map, so the second item2 ("Center Pin") and the order of every
    // entry are checked.
    const std::vector<std::pair<std::string, std::string>> expected {
        { "Name", "Gate & Yard #2" },
        { "latitude", "1.50000000" },
        { "longitude", "-2.25000000" },
        { "item1", "Move Marker to Here" },
        { "item2", "Zoom In" },
        { "item3", "Zoom Out" },
        { "item4", "Zoom Here" },
        { "item5", "Center Pin" },
        { "item2", "Center Pin" },
        { "tiles", "t" },
        { "search", "s" },
    };
    EXPECT_EQ(PageQuery("Gate & Yard #2", 1.5, -2.25, { "t", "s" }), expected);

    // A fresh folder has no Config.ini, so both addresses take their defaults. A file setting only
    // SearchAddress leaves tiles at the default.
    TempFolder folder;
    const MapAddresses defaults = ReadMapAddresses(folder / "Config.ini");
    EXPECT_EQ(defaults.tiles, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    EXPECT_EQ(defaults.search, "https://nominatim.openstreetmap.org/search");
    TempFolder::WriteFile(folder / "Config.ini", "[Map]\r\nSearchAddress=http://127.0.0.1:8080/find\r\n");
    EXPECT_EQ(ReadMapAddresses(folder / "Config.ini").search, "http://127.0.0.1:8080/find");
    EXPECT_EQ(ReadMapAddresses(folder / "Config.ini").tiles, defaults.tiles);
}

} // namespace
