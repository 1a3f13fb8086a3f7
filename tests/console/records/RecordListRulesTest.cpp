/*
 * Tests the list's ordering rules for cell texts, the parsing of the date column's format, the
 * building of a list row from a plate record, the clamping of listed capture times, and the
 * statistics files written for each camera. One parameter table checks CompareItems in both
 * argument orders and CompareCells with fixed date keys. The row and time tests build a
 * PlateRecord by hand against fixed local times. The statistics test writes into a temporary
 * folder and reads the files back.
 */
#include "console/PlateRecord.h"
#include "console/records/RecordRow.h"
#include "console/records/RecordStatistics.h"
#include "console/records/ReportCompare.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

int Sign(int value)
{
    // Maps any comparator result to -1, 0 or 1, so only the direction is checked and not the size:
    // 7 gives 1 - 0 = 1 and -3 gives 0 - 1 = -1.
    return (value > 0) - (value < 0);
}

struct CompareCase {
    const char* a;
    const char* b;
    int items; // the plain list's order
    int cells; // the extended list's order (date keys "2" for a and "1" for b)
};

class ReportCompareTest : public ::testing::TestWithParam<CompareCase> { };

TEST_P(ReportCompareTest, BothListsOrderTheCells)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(Sign(CompareItems(c.a, c.b)), c.items) << c.a << " / " << c.b;
    // Swapping the arguments must flip the sign, so every row also checks that the plain
    // comparison is antisymmetric; a row with 0 expects 0 both ways.
    EXPECT_EQ(Sign(CompareItems(c.b, c.a)), -c.items) << c.b << " / " << c.a;
    // For the date rows the extended list orders by the keys, and a's "2" comes after b's "1", so
    // it gives 1 even where a's time is the earlier one.
    EXPECT_EQ(Sign(CompareCells(c.a, c.b, "2", "1")), c.cells) << c.a << " / " << c.b;
}

// Each row is named by its index, so a failure is reported as Case<n> in table order.
INSTANTIATE_TEST_SUITE_P(Table, ReportCompareTest,
    ::testing::Values(CompareCase { "0A", "9", 1, -1 }, // hexadecimal 10 and 9; as text "0" < "9"
        CompareCase { "10", "9", 1, -1 }, // digits only: the same order as decimal numbers
        CompareCase { " 0x1F", "30", -1, -1 }, CompareCase { "000000000000000000000001", "FFFFFFFF", -1, -1 },
        CompareCase { "1.5%", "12%", -1, -1 }, CompareCase { "2.5", "-3", 1, 1 },
        CompareCase { "12.5%", "12.5%%", -1, -1 }, // a second "%" makes text
        CompareCase { "abx", "ABY", 1, -1 }, // upper-case letters first; ignoring case x < Y
        CompareCase { "", "x", -1, -1 }, CompareCase { "Same", "same", -1, 0 },
        CompareCase { "abc", "ABD", -1, -1 } /* both hexadecimal */,
        // By time (not as text), and by the date keys in the extended list.
        CompareCase { "12/31/2019 23:00:00", "01/01/2020 01:00:00", -1, 1 },
        CompareCase { "12/31/2019 23:00:00", "12/31/2019 23:00:00", 0, 1 },
        CompareCase { "12/31/2019 23:00:0x", "01/01/2020 01:00:00", 1, 1 }),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(ReportCompareTest, EmptyCellsAndDatesWithoutKeysCompareEqualInTheExtendedList)
{
    // The keys "1" and "2" differ, so a result of 0 shows that two empty cells count as equal
    // without the keys being looked at.
    EXPECT_EQ(CompareCells("", "", "1", "2"), 0);
    // The first date is a day later, so 0 shows that the extended list does not fall back to the
    // times when both keys are empty.
    EXPECT_EQ(CompareCells("01/02/2020 00:00:00", "01/01/2020 00:00:00", "", ""), 0);
}

TEST(ListDateTest, OnlyTheColumnsFormatIsADate)
{
    std::tm tm {};
    ASSERT_TRUE(ParseListDate("02/29/2024 13:05:09", tm));
    // tm_year counts from 1900 and tm_mon from 0, so 2024 reads as 124 and February as 1.
    EXPECT_EQ(tm.tm_year, 124);
    EXPECT_EQ(tm.tm_mon, 1);
    EXPECT_EQ(tm.tm_mday, 29);
    EXPECT_EQ(tm.tm_hour, 13);
    EXPECT_EQ(tm.tm_sec, 9);
    // Each rejected text breaks the "MM/DD/YYYY HH:MM:SS" form in one way: the field order, the
    // separators, a month of 13, no seconds, a trailing space, or no text at all.
    for (const char* text : { "2024-02-29 13:05:09", "29.02.2024 13:05:09", "13/01/2024 00:00:00", "02/29/2024 13:05",
             "02/29/2024 13:05:09 ", "" })
        EXPECT_FALSE(ParseListDate(text, tm)) << text;
}

// ---------------------------------------------------------------------------------------------------
// Rows and statistics
// ---------------------------------------------------------------------------------------------------

std::time_t Local(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide whether daylight saving applies, so the result is the local time the
    // fields name in any season.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(RecordRowTest, CellsOfAPlateRead)
{
    PlateRecord record;
    std::strcpy(record.m_szPlateNumber, "ABC123");
    std::strcpy(record.m_szPlateNumber2, "XY");
    std::strcpy(record.m_szCaptureId, "cap-9");
    record.m_uCharHeight = 31;
    record.m_tCaptureTime = Local(2024, 2, 29, 13, 5, 9);
    record.m_fValues[PlateRecord::kValueDirection] = 2;
    record.m_fValues[PlateRecord::kValueState] = 5;
    // The expected cell "-7" shows that the value is cut toward zero, not rounded.
    record.m_fValues[PlateRecord::kValuePexaReference] = -7.9f;
    // The bitmap check below expects this image to be 2 x 1 pixels; the first eight bytes hold
    // that size and the last two are pixel bytes.
    record.m_plateImage = { 2, 0, 0, 0, 1, 0, 0, 0, 10, 20 };
    // The given "now" lies after the capture time, so the capture time is listed unchanged.
    const RecordRow row = MakeRecordRow(record, Local(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(row.cells[kColumnNo], "");
    EXPECT_EQ(row.cells[kColumnCharHeight], "31");
    EXPECT_EQ(row.cells[kColumnDateTime], "02/29/2024 13:05:09");
    // The key holds the same time as YYYYMMDDhhmmss digits, so comparing keys as text orders them
    // by time.
    EXPECT_EQ(row.dateKey, "20240229130509");
    EXPECT_EQ(row.cells[kColumnInOut], "Out");
    EXPECT_EQ(row.cells[kColumnPlate], "ABC123");
    EXPECT_EQ(row.cells[kColumnPlate2], "XY");
    EXPECT_EQ(row.cells[kColumnState], "CA");
    EXPECT_EQ(row.cells[kColumnCaptureId], "cap-9");
    EXPECT_EQ(row.cells[kColumnPexaReference], "-7");
    EXPECT_EQ(row.cells[kColumnRfidTagId], "");
    // 54 header bytes plus one row of 2 pixels x 3 bytes = 6, padded to a multiple of 4 = 8.
    ASSERT_EQ(row.plateBitmap.size(), 54u + 8u); // 2 x 1 pixels, one padded row
    // 'B' is the first byte of a BMP file header.
    EXPECT_EQ(row.plateBitmap[0], 'B');
}

TEST(RecordRowTest, TimesBefore2013OrInTheFutureShowNow)
{
    const std::time_t now = Local(2024, 6, 1, 12, 0, 0);
    EXPECT_EQ(ListedTime(Local(2012, 12, 31, 23, 0, 0), now), now);
    // This is one second before the 07:00:00 case below, which is listed, so the limit lies
    // exactly at that second.
    EXPECT_EQ(ListedTime(Local(2013, 1, 1, 6, 59, 59), now), now);
    EXPECT_EQ(ListedTime(Local(2013, 1, 1, 7, 0, 0), now), Local(2013, 1, 1, 7, 0, 0));
    EXPECT_EQ(ListedTime(Local(2030, 1, 1, 0, 0, 0), now), now);
    // A negative time also shows now.
    EXPECT_EQ(ListedTime(-5, now), now);
}

TEST(RecordStatisticsTest, OneLinePerReadInItsCamerasFile)
{
    TempFolder folder;
    RecordStatistics statistics(folder.Path());
    PlateRecord record;
    std::strcpy(record.m_szPlateNumber, "ABC123");
    std::strcpy(record.m_szPlateNumber2, "Z9");
    record.m_fValues[PlateRecord::kValueStatistic1] = 1.25f;
    record.m_fValues[PlateRecord::kValueStatistic2] = -0.5f;
    record.m_fValues[PlateRecord::kValueSpeed] = 42.0f;
    // Camera 0 writes Cam1, camera 1 writes Cam2 and camera 3 writes Cam4 twice, while cameras 4
    // and 5 leave no file at all.
    for (uint32_t camera : { 0u, 1u, 2u, 3u, 3u, 4u, 5u }) {
        record.m_uCameraNumber = camera;
        statistics.AppendStatistics(record);
    }
    // Each value has two decimals, so -0.5 reads "-0.50", and every line ends with CR LF.
    const std::string line = "ABC123, 1.25, -0.50, 42.00, Z9\r\n";
    EXPECT_EQ(TempFolder::ReadFile(folder / "Statistic_Result_Cam1.txt"), line);
    EXPECT_EQ(TempFolder::ReadFile(folder / "Statistic_Result_Cam2.txt"), line);
    EXPECT_EQ(TempFolder::ReadFile(folder / "Statistic_Result_Cam4.txt"), line + line);
    EXPECT_FALSE(std::filesystem::exists(folder / "Statistic_Result_Cam5.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Statistic_Result_Cam6.txt"));

    // Only the Cam1 file goes; the others stay.
    statistics.ClearFirstCamera();
    EXPECT_FALSE(std::filesystem::exists(folder / "Statistic_Result_Cam1.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Statistic_Result_Cam2.txt"));
}

} // namespace
