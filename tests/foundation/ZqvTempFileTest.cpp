#include "foundation/ZqvTempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TempFile : public testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(destination, std::ios::binary) << "earlier";
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    const fs::path folder = fs::temp_directory_path() / ("zqv-tempfile-" + std::to_string(::getpid()));
    const fs::path destination = folder / "file.bin";
};

TEST_F(TempFile, CommitReplacesTheDestination)
{
    ZqvTempFile file;
    ASSERT_TRUE(file.Create(destination));
    EXPECT_EQ(FilesInFolder(), 2u);
    ASSERT_TRUE(file.Write("new ", 4));
    ASSERT_TRUE(file.Write("content", 7));
    EXPECT_EQ(Read(destination), "earlier");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read(destination), "new content");
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_FALSE(file.Write("x", 1));
}

TEST_F(TempFile, WithoutCommitTheDestinationStaysAsItWas)
{
    {
        ZqvTempFile file;
        ASSERT_TRUE(file.Create(destination));
        ASSERT_TRUE(file.Write("partial", 7));
    }
    EXPECT_EQ(Read(destination), "earlier");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(TempFile, CreateFailsWhereNoFileCanBeMade)
{
    ZqvTempFile file;
    EXPECT_FALSE(file.Create(folder / "missing" / "file.bin"));
    EXPECT_FALSE(file.Create(folder / ""));
    EXPECT_FALSE(file.Commit());
}

TEST_F(TempFile, CommitOverAFolderFailsAndCleansUp)
{
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / "inside");
    ZqvTempFile file;
    ASSERT_TRUE(file.Create(blocked));
    ASSERT_TRUE(file.Write("x", 1));
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(FilesInFolder(), 2u);
}

} // namespace
