/*
 * Checks the key=value register text files and the register name tables. RegisterFile::Parse is
 * tested on in-memory text through a parameter table; each row gives the entries expected and the
 * count of over-long lines skipped. A second test writes doubles to a file, where each value is
 * truncated to a 32-bit integer or left out, and reads the file back. A third pins the standard
 * register table and the set returned for source type 13.
 */
#include "settings/cameraswitching/RegisterFile.h"
#include "settings/cameraswitching/SensorRegisterTable.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<SensorRegisterValue> entries;
    int32_t longLines = 0;
    // Lets gtest print the case name when a parameter fails.
    friend std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }
};

class RegisterFileParse : public testing::TestWithParam<ReadCase> { };

TEST_P(RegisterFileParse, TakesUsableLines)
{
    const ReadCase& c = GetParam();
    const RegisterFile::ReadResult result = RegisterFile::Parse(c.text);
    EXPECT_EQ(result.entries, c.entries);
    EXPECT_EQ(result.longLines, c.longLines);
}

// 2 + 252 + 1 = 255 characters, the longest line still read; its value parses as 9.
const std::string kLine255 = "7=" + std::string(252, '0') + "9";
// 2 + 298 = 300 characters, so the line is skipped whole and counted in longLines.
const std::string kLine300 = "8=" + std::string(298, '1');

// Lines are split on '=' with empty pieces dropped, so "1==2" reads as (1, 2), while "=5" and "7="
// each leave one piece and are skipped.
INSTANTIATE_TEST_SUITE_P(Table, RegisterFileParse,
    testing::Values(ReadCase { "CrLf", "65536=1\r\n65537=-5\r\n", { { 65536, 1 }, { 65537, -5 } } },
        ReadCase { "LfAndNoFinalLineEnd", "65536=1\n65537=2", { { 65536, 1 }, { 65537, 2 } } },
        ReadCase { "BlanksAroundAndBlankLines", "\n\r\n65538 = 90\n   \n", { { 65538, 90 } } },
        ReadCase { "OnlyTheFirstTwoPiecesCount", "5=6=7\n1==2\n", { { 5, 6 }, { 1, 2 } } },
        ReadCase { "LinesWithoutBothPieces", "x\n=5\n7=\n=\n", {} },
        ReadCase { "NoNumberReadsAsZero", "x=y\n", { { 0, 0 } } },
        ReadCase { "LineOfTheLimitIsRead", kLine255 + "\n", { { 7, 9 } } },
        ReadCase { "LongerLineIsSkippedWhole", "1=1\n" + kLine300 + "\r\n2=2\n", { { 1, 1 }, { 2, 2 } }, 1 }),
    [](const auto& p) { return p.param.name; });

TEST(RegisterFile, WritesCrLfLinesTruncatedAndLeavesOutWhatDoesNotFit)
{
    TempFolder folder;
    int32_t leftOut = -1;
    const std::vector<SensorRegisterValue> entries { { 65536, 2.7 }, { 65537, -2.7 },
        { 65538, std::numeric_limits<double>::quiet_NaN() }, { 65539, 2147483647.9 }, { 65540, 2147483648.0 },
        { 65541, -std::numeric_limits<double>::infinity() }, { 65542, -2147483648.5 } };
    // Values are truncated toward zero when they fit in int32: 2.7 gives 2, -2.7 gives -2 and
    // -2147483648.5 gives -2147483648. NaN, 2147483648.0 and minus infinity do not fit and are
    // counted in leftOut, 3 in all.
    ASSERT_TRUE(WriteRegisterFile(entries, folder / "IR_setting.txt", leftOut));
    EXPECT_EQ(TempFolder::ReadFile(folder / "IR_setting.txt"),
        "65536=2\r\n65537=-2\r\n65539=2147483647\r\n65542=-2147483648\r\n");
    EXPECT_EQ(leftOut, 3);

    RegisterFile::ReadResult read;
    ASSERT_TRUE(ReadRegisterFile(read, folder / "IR_setting.txt"));
    EXPECT_EQ(read.entries.size(), 4u);
    // Reading a missing file, or writing into a missing folder, reports failure.
    EXPECT_FALSE(ReadRegisterFile(read, folder / "absent.txt"));
    EXPECT_FALSE(WriteRegisterFile(entries, folder / "absent" / "x.txt", leftOut));
}

TEST(SensorRegisterTable, NamesHelpsAndTheQ7TSet)
{
    const SensorRegisterTable& standard = SensorRegisterTable::Standard();
    // There are 19 names with 19 help texts, and an id without a name gives an empty string.
    EXPECT_EQ(standard.names.size(), 19u);
    EXPECT_EQ(standard.helps.size(), 19u);
    EXPECT_EQ(standard.NameOf(0x1002A), "DYNAMIC_RANGE_COMPRESSION");
    EXPECT_EQ(standard.NameOf(0x1005C), "AWB_BLUE_GAIN");
    EXPECT_EQ(standard.NameOf(0x10001), "");
    EXPECT_EQ(standard.helps.at(0x10012),
        "EXPOSURE_MODE\r\nOFF=0.\r\nAUTO=1\r\nNIGHT=2\r\nNIGHTPREVIEW=3\r\nBACKLIGHT=4\r\nSPOTLIGHT=5\r\nSPORTS=6\r\n"
        "SNOW=7\r\nBEACH=8\r\nVERYLONG=9\r\nFIXEDFPS=10\r\nANTISHAKE=11\r\nFIREWORKS=12");
    EXPECT_EQ(standard.helps.at(0x1005A),
        "DIGITAL_GAIN\r\nRange: from 1 to unknown.\r\nAUTO=0\r\n\r\nValue of this register will divide to 65563\r\n"
        "to create fraction number as the gain value.\r\nExample:\r\ninput 655 => gain_value=655/65563=0.01\r\n"
        "input 65563 => gain_value=65563/65563=1.0\r\ninput 98344 => gain_value=98344/65563=1.5");
    EXPECT_EQ(standard.helps.at(0x1005B),
        "AWB_RED_GAIN\r\nTurn off AWB_MODE first\r\nRange: from 1 to unknown.\r\n\r\nValue of this register will "
        "divide to 65563\r\nto create a fraction number as the gain value.\r\nExample:\r\ninput 655 => "
        "gain_value=655/65563=0.01\r\ninput 65563 => gain_value=65563/65563=1.0\r\ninput 98344 => "
        "gain_value=98344/65563=1.5");
    // Every help text starts with its register's name and CRLF.
    for (const auto& [id, name] : standard.names)
        EXPECT_EQ(standard.helps.at(id).rfind(name + "\r\n", 0), 0u) << name;

    // Source type 3 returns the very same table object, compared by address.
    EXPECT_EQ(&SensorRegisterTable::ForSourceType(3), &standard);
    const SensorRegisterTable& q7t = SensorRegisterTable::ForSourceType(13);
    EXPECT_EQ(q7t.names,
        (std::map<int32_t, std::string> { { 0x9A2009, "GAIN" }, { 0x9A200A, "EXPOSURE" },
            { 0x9A0914, "AUTO WHITE BALANCE" }, { 1000, "AUTO EXPOSURE" }, { 1001, "COLOR IN MONO" } }));
    // For source type 13, each help is just the name.
    EXPECT_EQ(q7t.helps, q7t.names);
}

} // namespace
