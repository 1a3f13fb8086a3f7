/*
 * Checks how the time-zone list is read from INI text. Read parses a string in memory and hands
 * the parsed file to ReadTimeZoneList. LinuxNames reduces the result to its Linux names so that
 * whole lists compare in a single expectation. The cases cover entry order, entries missing one of
 * their two names, how Count limits the indexes read, letter case, other sections, loading from a
 * file and finding a zone by its Linux name.
 */
#include "administration/timezone/TimeZoneList.h"
#include "foundation/ZqvIniFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<TimeZone> Read(const std::string& text)
{
    ZqvIniFile ini;
    ini.ParseFromMemory(text.data(), static_cast<int32_t>(text.size()));
    return ReadTimeZoneList(ini);
}

std::vector<std::string> LinuxNames(const std::vector<TimeZone>& zones)
{
    std::vector<std::string> names;
    for (const TimeZone& zone : zones)
        names.push_back(zone.linuxName);
    return names;
}

TEST(TimeZoneListTest, ReadsEntriesInOrderAndSkipsIncompleteOnes)
{
    const std::vector<TimeZone> zones = Read("[TimeZoneList]\r\nCount=4\r\n"
                                             "Window1=(UTC+07:00) Bangkok\r\nLinux1=Asia/Bangkok\r\n"
                                             "Window2=(UTC) Dublin\r\n"
                                             "Window3=(UTC+01:00) Paris\r\nLinux3=Europe/Paris\r\n"
                                             "Linux4=America/Lima\r\n");
    // Entry 2 lacks its Linux name and entry 4 its Windows name, so only entries 1 and 3 remain,
    // in index order.
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_EQ(zones[0].windowsName, "(UTC+07:00) Bangkok");
    EXPECT_EQ(LinuxNames(zones), (std::vector<std::string> { "Asia/Bangkok", "Europe/Paris" }));
}

TEST(TimeZoneListTest, CountIsBoundedByTheHighestIndexPresentAndAHoleStillWorks)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> linuxNames;
    };
    // A count of two billion still yields only entries 1 and 5, and the empty indexes 2 to 4
    // between them are skipped. Count=1 stops before entry 2, and a missing or negative count
    // reads nothing. Section and key names match in any letter case, and keys under another
    // section are ignored.
    const Case cases[] = {
        { "huge count", "[TimeZoneList]\nCount=2000000000\nWindow1=a\nLinux1=A\nWindow5=e\nLinux5=E\n", { "A", "E" } },
        { "count below the entries", "[TimeZoneList]\nCount=1\nWindow1=a\nLinux1=A\nWindow2=b\nLinux2=B\n", { "A" } },
        { "no count", "[TimeZoneList]\nWindow1=a\nLinux1=A\n", {} },
        { "negative count", "[TimeZoneList]\nCount=-4\nWindow1=a\nLinux1=A\n", {} },
        { "case of names", "[timezonelist]\ncount=3\nwindow3=c\nLINUX3=C\n", { "C" } },
        { "other section", "[Other]\nWindow9=x\nLinux9=X\n[TimeZoneList]\nCount=9\nWindow1=a\nLinux1=A\n", { "A" } },
        { "empty", "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinuxNames(Read(c.text)), c.linuxNames) << c.name;
}

TEST(TimeZoneListTest, LoadsAFileAndFindsZonesByLinuxName)
{
    TempFolder folder;
    TempFolder::WriteFile(folder / "TimeZoneList.ini",
        "[TimeZoneList]\r\nCount=2\r\nWindow1=a\r\nLinux1=Asia/Ho_Chi_Minh\r\nWindow2=b\r\nLinux2=UTC\r\n");
    const std::vector<TimeZone> zones = LoadTimeZoneList(folder / "TimeZoneList.ini");
    ASSERT_EQ(zones.size(), 2u);
    // The lookup ignores letter case, and a name that is not in the list gives index 0.
    EXPECT_EQ(IndexOfLinuxName(zones, "utc"), 1u);
    EXPECT_EQ(IndexOfLinuxName(zones, "Europe/Paris"), 0u);
    // A file that does not exist loads as an empty list rather than failing.
    EXPECT_TRUE(LoadTimeZoneList(folder / "missing.ini").empty());
}

} // namespace
