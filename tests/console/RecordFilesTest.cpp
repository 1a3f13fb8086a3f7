/*
 * Checks the helpers that name, write, number and tidy the numbered record files in a folder.
 * RecordFilePath builds a name from a number. WriteRecordFile stores bytes under the first free
 * number at or after the caller's counter, and moves that counter only when the write succeeds.
 * RemoveRecordLeftovers deletes what a crash left behind. NextRecordNumber reads a folder's names
 * to find where numbering continues. Tests that touch the disk each work in a fresh TempFolder.
 */
#include "console/RecordFiles.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Numbers below seven digits are zero-padded. Longer ones are written in full, so 12345678 gives
// an eight-digit name rather than being cut.
TEST(RecordFiles, PathHasSevenDigitNumber)
{
    EXPECT_EQ(RecordFilePath("/data/FaceImage", 0), "/data/FaceImage/0000000.txt");
    EXPECT_EQ(RecordFilePath("/data/FaceImage", 42), "/data/FaceImage/0000042.txt");
    EXPECT_EQ(RecordFilePath("/data/FaceImage", 12345678), "/data/FaceImage/12345678.txt");
}

class RecordFileWriting : public testing::Test {
protected:
    std::string Folder() const { return m_folder.Path().string(); }
    // Passes the string's bytes and its length as int32_t. WriteRecordFile reads next as the first
    // number to try and updates it in place.
    std::string Write(int32_t& next, const std::string& content)
    {
        return WriteRecordFile(
            Folder(), next, reinterpret_cast<const uint8_t*>(content.data()), static_cast<int32_t>(content.size()));
    }

    TempFolder m_folder;
};

TEST_F(RecordFileWriting, StoresTheBytesUnderTheNextNumber)
{
    int32_t next = 7;
    // The explicit length 9 keeps the embedded zero byte, which construction from a plain C string
    // would stop at, so the file must hold all nine bytes.
    const std::string content("\x01\x00\x02 binary", 9);
    const std::string path = Write(next, content);
    EXPECT_EQ(path, Folder() + "/0000007.txt");
    EXPECT_EQ(TempFolder::ReadFile(path), content);
    // next ends one past the number used: the file took 7, so 8.
    EXPECT_EQ(next, 8);
}

TEST_F(RecordFileWriting, NeverOverwritesAndSkipsTakenNumbers)
{
    TempFolder::WriteFile(m_folder / "0000003.txt", "older record");
    TempFolder::WriteFile(m_folder / "0000004.txt", "another");
    // With 3 and 4 already on disk, the write moves past both to 5 and leaves the older files as
    // they were. next ends at 6, one past the number actually used.
    int32_t next = 3;
    const std::string path = Write(next, "new");
    EXPECT_EQ(path, Folder() + "/0000005.txt");
    EXPECT_EQ(next, 6);
    EXPECT_EQ(TempFolder::ReadFile(m_folder / "0000003.txt"), "older record");
    EXPECT_EQ(TempFolder::ReadFile(m_folder / "0000004.txt"), "another");
    EXPECT_EQ(TempFolder::ReadFile(path), "new");
}

// A record takes its number only once it is whole, so the folder never shows a part-written record or a
// temporary file beside the records.
TEST_F(RecordFileWriting, LeavesOnlyWholeRecordsInTheFolder)
{
    int32_t next = 0;
    // 3 << 20 is 3 MiB. A short record, this large one and an empty one are each read back whole,
    // under the consecutive numbers 0, 1 and 2.
    const std::string big(3 << 20, 'r');
    for (const std::string& content : { std::string("first"), big, std::string() })
        EXPECT_EQ(TempFolder::ReadFile(Write(next, content)), content);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted first. The exact list also
    // shows that no temporary file is left.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "0000000.txt", "0000001.txt", "0000002.txt" }));
}

TEST_F(RecordFileWriting, LeftoversOfACrashAreRemovedAndRecordsKept)
{
    // The .record-*.tmp file plays a half-written record. A record and an unrelated .tmp file must
    // both survive, so matching on the .tmp extension alone would fail this test.
    TempFolder::WriteFile(m_folder / ".record-Ab12Cd.tmp", "half a rec");
    TempFolder::WriteFile(m_folder / "0000004.txt", "record");
    TempFolder::WriteFile(m_folder / "notes.tmp", "kept");
    RemoveRecordLeftovers(m_folder.Path());
    EXPECT_FALSE(std::filesystem::exists(m_folder / ".record-Ab12Cd.tmp"));
    EXPECT_EQ(TempFolder::ReadFile(m_folder / "0000004.txt"), "record");
    EXPECT_EQ(TempFolder::ReadFile(m_folder / "notes.tmp"), "kept");
}

TEST_F(RecordFileWriting, FailureLeavesTheNumber)
{
    int32_t next = 12;
    // A folder that does not exist makes the write fail: the result is an empty path and next
    // keeps 12.
    EXPECT_EQ(WriteRecordFile(Folder() + "/missing", next, reinterpret_cast<const uint8_t*>("x"), 1), "");
    EXPECT_EQ(next, 12);

    // At the largest int32_t there is no number to advance to, so the write is refused, next
    // stays, and the folder stays empty.
    next = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Write(next, "x"), "");
    EXPECT_EQ(next, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

// One folder layout: the files to create and the number NextRecordNumber should return for it.
struct NextNumberCase {
    const char* name;
    std::vector<const char*> files;
    int32_t next;
};

// Prints only the case name, so gtest names a failing parameter by its name instead of dumping its
// bytes.
std::ostream& operator<<(std::ostream& out, const NextNumberCase& c)
{
    return out << c.name;
}

class RecordFileNumbering : public ::testing::TestWithParam<NextNumberCase> { };

TEST_P(RecordFileNumbering, NextNumberFollowsTheHighestName)
{
    const NextNumberCase& c = GetParam();
    TempFolder folder;
    // The sub folder is made in every case, so that SubfolderIsNotLookedAt can write a file inside
    // it.
    std::filesystem::create_directories(folder / "sub");
    for (const char* file : c.files)
        TempFolder::WriteFile(folder / file, "x");
    EXPECT_EQ(NextRecordNumber(folder.Path()), c.next);
}

INSTANTIATE_TEST_SUITE_P(Folders, RecordFileNumbering,
    ::testing::Values(NextNumberCase { "Empty", {}, 0 },
        NextNumberCase { "Newest", { "0000007.txt", "0000149.txt", "0000012.txt" }, 150 },
        NextNumberCase { "OtherNamesAreNoRecords",
            { "0000003.txt", "notes.txt", "9999999.bak", "999999.txt", "00000009.txt", "-000009.txt" }, 4 },
        NextNumberCase { "ShortName", { "a.tx" }, 0 },
        NextNumberCase { "SubfolderIsNotLookedAt", { "0000004.txt", "sub/0000009.txt" }, 5 },
        NextNumberCase { "EightDigitsFollowSeven", { "9999999.txt", "10000000.txt", "0000001.txt" }, 10000001 },
        NextNumberCase { "HighestNumberHeld", { "2147483647.txt" }, 2147483647 }),
    [](const ::testing::TestParamInfo<NextNumberCase>& param) { return std::string(param.param.name); });

} // namespace
