/*
 * Checks that WriteFileAtomically replaces the whole content of a file, even when the new content
 * is shorter or empty, and that a failed write leaves no partial file behind. It also checks that
 * a folder standing at the target path is left intact.
 */
#include "foundation/FileWriter.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

// Counts every entry directly inside the folder. The tests use it to prove that no temporary file
// is left beside the target.
std::ptrdiff_t EntryCount(const std::filesystem::path& folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

TEST(FileWriter, ReplacesTheWholeFileAndLeavesNothingElse)
{
    TempFolder folder;
    const auto path = folder / "out.bin";
    const std::string first(100000, 'a');
    // The 100000-byte first write means a later short write would show a stale tail if the file
    // were only overwritten and not replaced.
    ASSERT_TRUE(WriteFileAtomically(path, first.data(), first.size()));
    EXPECT_EQ(TempFolder::ReadFile(path), first);
    ASSERT_TRUE(WriteFileAtomically(path, "short", 5));
    EXPECT_EQ(TempFolder::ReadFile(path), "short");
    // A null pointer with size 0 must still succeed and leave an empty file.
    ASSERT_TRUE(WriteFileAtomically(path, nullptr, 0));
    EXPECT_EQ(TempFolder::ReadFile(path), "");
    EXPECT_EQ(EntryCount(folder.Path()), 1);
}

TEST(FileWriter, FailureKeepsWhatWasThere)
{
    TempFolder folder;
    // The parent folder does not exist, so the write must fail.
    EXPECT_FALSE(WriteFileAtomically(folder / "missing" / "out.bin", "x", 1));
    EXPECT_FALSE(WriteFileAtomically("", "x", 1));

    // A folder in the way cannot be replaced by a file.
    const auto occupied = folder / "occupied";
    std::filesystem::create_directories(occupied / "inside");
    EXPECT_FALSE(WriteFileAtomically(occupied, "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(occupied / "inside"));
    // Only "occupied" remains, so the failed attempt left no temporary file behind.
    EXPECT_EQ(EntryCount(folder.Path()), 1);
}

} // namespace
