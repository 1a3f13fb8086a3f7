/*
 * Checks the log writer. Each line carries a time stamp and a level tag, writing fails without an
 * open file, and messages are cut at 4095 bytes. Once the bytes in the file reach the size limit,
 * the file moves to the .bak name, and a failed move keeps the live log growing.
 */
#include "client/log/ZqvLogFile.h"

#include "tests/client/core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

// "[YYYY/MM/DD hh:mm:ss] " is 22 bytes.
constexpr std::size_t kStampLength = 22;

class LogFile : public testing::Test {
protected:
    std::string ReadLog() const { return ScratchFolder::Read(path); }

    ScratchFolder folder;
    std::string path = folder / "client.log";
    std::string backup = folder / "client.log.bak";
};

TEST_F(LogFile, LinesCarryTheTimeStampAndTheLevelTag)
{
    ZqvLogFile log;
    ASSERT_TRUE(log.Open(path));
    EXPECT_TRUE(log.Write(ZqvLogFile::Info, "plain %d", 1));
    EXPECT_TRUE(log.Write(ZqvLogFile::Warning, "%s - Failse recv data from socket", "ZqvLiveVideoThread"));
    EXPECT_TRUE(log.Write(ZqvLogFile::Error, "size %d", -5));
    // Level 5 is none of the named levels and is expected to be tagged Info.
    EXPECT_TRUE(log.Write(5, "level five"));
    const std::string stamp = R"(\[\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2}\] )";
    const std::regex expected(stamp + R"(\[Info\]: plain 1\n)" + stamp
        + R"(\[Warning\]: ZqvLiveVideoThread - Failse recv data from socket\n)" + stamp + R"(\[Error\]: size -5\n)"
        + stamp + R"(\[Info\]: level five\n)");
    EXPECT_TRUE(std::regex_match(ReadLog(), expected)) << ReadLog();
}

TEST_F(LogFile, WithoutAFileNothingIsWritten)
{
    ZqvLogFile never;
    EXPECT_FALSE(never.Write(ZqvLogFile::Info, "x"));
    ZqvLogFile unopenable;
    // Open does not create a missing folder, and writes after a failed Open also fail.
    EXPECT_FALSE(unopenable.Open(folder / "missing/client.log"));
    EXPECT_FALSE(unopenable.Write(ZqvLogFile::Info, "x"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(LogFile, MessagesAreCutTo4095Bytes)
{
    ZqvLogFile log;
    ASSERT_TRUE(log.Open(path));
    const std::string longText(5000, 'x');
    ASSERT_TRUE(log.Write(ZqvLogFile::Info, "%s", longText.c_str()));
    const std::string line = ReadLog();
    // 22 stamp bytes, 8 for "[Info]: ", 4095 message bytes and the newline: 4126 in all.
    EXPECT_EQ(line.size(), kStampLength + std::string("[Info]: ").size() + 4095 + 1);
}

// The earlier content counts towards the limit, and so does every byte of each line (stamp and tag
// included): a file 36 bytes short of the limit reaches it with one line of a five-byte message.
TEST_F(LogFile, RotatesOnceTheBytesWrittenReachTheLimit)
{
    // 36 is 22 stamp bytes, 8 for "[Info]: ", 5 for "first" and 1 newline.
    const std::string earlier(static_cast<std::size_t>(ZqvLogFile::kSizeLimit) - 36, 'e');
    ScratchFolder::Write(path, earlier);
    ScratchFolder::Write(backup, "older backup");
    ZqvLogFile log;
    ASSERT_TRUE(log.Open(path));
    ASSERT_TRUE(log.Write(ZqvLogFile::Info, "first"));
    const std::string firstLine = ReadLog().substr(earlier.size());
    ASSERT_EQ(firstLine.size(), 36u);
    // The first line brought the file exactly to the limit, so this write rotates first. The
    // backup replaces the older one with everything written so far, and the new file starts with
    // "second".
    ASSERT_TRUE(log.Write(ZqvLogFile::Info, "second"));

    EXPECT_EQ(ScratchFolder::Read(backup), earlier + firstLine);
    const std::string current = ReadLog();
    EXPECT_EQ(current.size(), kStampLength + std::string("[Info]: second\n").size());
    EXPECT_NE(current.find("[Info]: second\n"), std::string::npos);
}

TEST_F(LogFile, StaysBelowTheLimitWithoutRotating)
{
    // 37 short leaves one byte to spare after the 36-byte first line, so the limit is not reached
    // and the second write does not rotate.
    ScratchFolder::Write(path, std::string(static_cast<std::size_t>(ZqvLogFile::kSizeLimit) - 37, 'e'));
    ZqvLogFile log;
    ASSERT_TRUE(log.Open(path));
    ASSERT_TRUE(log.Write(ZqvLogFile::Info, "first"));
    ASSERT_TRUE(log.Write(ZqvLogFile::Info, "second"));
    EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(LogFile, AFailedRotationKeepsTheLiveLog)
{
    const std::string earlier(static_cast<std::size_t>(ZqvLogFile::kSizeLimit), 'e');
    ScratchFolder::Write(path, earlier);
    // A non-empty folder sits at the backup path, so rotation fails.
    std::filesystem::create_directories(backup + "/in-the-way"); // the rename cannot replace it
    ZqvLogFile log;
    ASSERT_TRUE(log.Open(path));
    ASSERT_TRUE(log.Write(ZqvLogFile::Warning, "after a failed rotation"));
    ASSERT_TRUE(log.Write(ZqvLogFile::Warning, "and another"));
    const std::string content = ReadLog();
    ASSERT_GT(content.size(), earlier.size());
    // After the failed rotation, lines are appended to the same file after the earlier content.
    EXPECT_EQ(content.substr(0, earlier.size()), earlier);
    EXPECT_NE(content.find("after a failed rotation"), std::string::npos);
    EXPECT_NE(content.find("and another"), std::string::npos);
}

} // namespace
