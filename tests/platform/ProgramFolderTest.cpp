#include "platform/ProgramFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

class ProgramFolder : public testing::Test {
protected:
    ProgramFolder()
    {
        std::filesystem::create_directories(m_root / "bin");
        std::filesystem::create_directories(m_root / "shipped" / "QztProfile");
        TempFolder::WriteFile(m_root / "shipped" / "Config.ini", "[IP]\r\nIP=\r\n");
        TempFolder::WriteFile(m_root / "shipped" / "QztProfile" / "default.ini", "profile");
    }

    ProgramFolderCandidates Candidates(const std::filesystem::path& executableFolder) const
    {
        return { executableFolder, m_root / "data", m_root / "shipped" };
    }

    TempFolder m_root;
};

TEST_F(ProgramFolder, WritableExecutableFolderIsUsedAsItIs)
{
    EXPECT_EQ(ChooseProgramFolder(Candidates(m_root / "bin")), (m_root / "bin").string() + "/");
    EXPECT_FALSE(std::filesystem::exists(m_root / "data"));
}

TEST_F(ProgramFolder, OtherwiseTheDataFolderIsMadeAndFilledOnce)
{
    // A folder that is not there cannot be written either.
    const std::string folder = ChooseProgramFolder(Candidates(m_root / "gone"));
    EXPECT_EQ(folder, (m_root / "data" / "Halvoran").string() + "/");
    EXPECT_EQ(TempFolder::ReadFile(folder + "Config.ini"), "[IP]\r\nIP=\r\n");
    EXPECT_EQ(TempFolder::ReadFile(folder + "QztProfile/default.ini"), "profile");

    // Later starts keep what the user changed and do not bring back what the user removed.
    TempFolder::WriteFile(folder + "Config.ini", "[IP]\r\nIP=10.1.1.1\r\n");
    std::filesystem::remove(folder + "QztProfile/default.ini");
    EXPECT_EQ(ChooseProgramFolder(Candidates(m_root / "gone")), folder);
    EXPECT_EQ(TempFolder::ReadFile(folder + "Config.ini"), "[IP]\r\nIP=10.1.1.1\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "QztProfile/default.ini"));
}

TEST_F(ProgramFolder, ReadOnlyExecutableFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(
        m_root / "bin", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(ChooseProgramFolder(Candidates(m_root / "bin")), (m_root / "data" / "Halvoran").string() + "/");
    std::filesystem::permissions(m_root / "bin", std::filesystem::perms::owner_all);
}

TEST_F(ProgramFolder, WithoutADataFolderTheExecutableFolderStays)
{
    EXPECT_EQ(ChooseProgramFolder({ m_root / "gone", {}, m_root / "shipped" }), (m_root / "gone").string() + "/");
}

TEST(ProgramFolderOfThisProgram, IsTheTestsFolder)
{
    InitProgramFolder();
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(g_strAppFolder, self.parent_path().string() + "/");
}

} // namespace
