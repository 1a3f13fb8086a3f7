/*
 * Checks which files a profile puts in the upload list and in what order. The profile itself comes
 * first, then the default files found in its folder, then files named by profile entries. Missing,
 * empty and folder entries are skipped, and names that leave the folder, hold a backslash or
 * exceed 255 bytes make listing fail. Also checks that the file-name split takes what follows the
 * last slash or backslash.
 */
#include "client/records/ZqvQztProfile.h"

#include "client/channel/ZqvControlBoard.h"
#include "foundation/ZqvIniFile.h"
#include "tests/client/core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ProfileCase {
    std::string name;
    std::string profile; // INI text of "profile.ini"
    std::vector<std::string> present; // files in the profile's folder, each holding its own name
    bool result;
    std::vector<std::string> sent; // names in upload order, after "profile.ini"
    friend std::ostream& operator<<(std::ostream& out, const ProfileCase& c) { return out << c.name; }
};

class ProfileFiles : public testing::TestWithParam<ProfileCase> {
protected:
    ScratchFolder folder;
};

TEST_P(ProfileFiles, AreListedInUploadOrder)
{
    const ProfileCase& c = GetParam();
    const std::string profilePath = folder / "profile.ini";
    ScratchFolder::Write(profilePath, c.profile);
    for (const std::string& name : c.present)
        ScratchFolder::Write(folder / name, name);
    // A real subfolder and a file one level above the scratch folder give the folder-skip and
    // traversal cases something existing to hit.
    std::filesystem::create_directories(folder / "sub");
    ScratchFolder::Write(folder.Path().parent_path() / "outside.dat", "outside");

    ZqvIniFile profile;
    ASSERT_TRUE(profile.LoadFromFile(profilePath));
    std::vector<ZqvProfileFile> files;
    EXPECT_EQ(ListQztProfileFiles(profilePath, profile, files), c.result);
    // The outside file lies beyond the scratch folder, so the test removes it itself, before any
    // early return.
    std::filesystem::remove(folder.Path().parent_path() / "outside.dat");
    if (!c.result)
        return;
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files[0].name, "profile.ini");
    EXPECT_EQ(files[0].size, static_cast<int32_t>(c.profile.size()));
    std::vector<std::string> names;
    for (std::size_t i = 1; i < files.size(); ++i) {
        names.push_back(files[i].name);
        // Each listed file holds its own name, so both its content and its size tie back to that
        // name.
        EXPECT_EQ(ScratchFolder::Read(files[i].path), files[i].name);
        EXPECT_EQ(files[i].size, static_cast<int32_t>(files[i].name.size()));
    }
    EXPECT_EQ(names, c.sent);
}

// Blank and one-character values that name no file, so this profile adds nothing by itself.
const std::string kNoDefaults = "[ImageSearch]\nVectorBase=\n[DetectFace]\nVectorDetectFace=x\n";

// MLBaseFileTitle_12=ml lists ml.map before ml.cnn. In the length cases, 251 m's plus ".map" is
// 255 bytes and fits, while 252 plus ".map" is 256 and fails.
INSTANTIATE_TEST_SUITE_P(ListQztProfileFiles, ProfileFiles,
    testing::Values(ProfileCase { "DefaultsPresent", "[Engine]\na=1\n", { "RawBase.vector", "base_99_50.dat" }, true,
                        { "RawBase.vector", "base_99_50.dat" } },
        ProfileCase {
            "MissingDefaultsAreSkipped", "[Engine]\na=1\n", { "base_99_50.dat" }, true, { "base_99_50.dat" } },
        ProfileCase { "ValuesOfOneCharacterNameNothing", kNoDefaults, { "x" }, true, {} },
        ProfileCase { "MachineLearningMapThenCnn", kNoDefaults + "[MACHINE_LEARNING]\nMLBaseFileTitle_12=ml\n",
            { "ml.map", "ml.cnn" }, true, { "ml.map", "ml.cnn" } },
        ProfileCase { "OcrPiecesSkipEmptyOnesAndKeepBlanks", kNoDefaults + "[OCR]\nocr_base=a.bin,,b c.bin,\n",
            { "a.bin", "b c.bin" }, true, { "a.bin", "b c.bin" } },
        ProfileCase { "EmptyFilesAndFoldersAreSkipped", kNoDefaults + "[OCR]\nocr_base=empty.bin,sub\n", {}, true, {} },
        ProfileCase { "ParentFolderNameFails", kNoDefaults + "[OCR]\nocr_base=..\n", {}, false, {} },
        ProfileCase { "TraversingNameFails", "[ImageSearch]\nVectorBase=../outside.dat\n", {}, false, {} },
        ProfileCase {
            "BackslashInNameFails", kNoDefaults + "[OCR]\nocr_base=a.bin,sub\\x.bin\n", { "a.bin" }, false, {} },
        ProfileCase { "NameOf255BytesFits",
            kNoDefaults + "[MACHINE_LEARNING]\nMLBaseFileTitle_12=" + std::string(251, 'm') + "\n",
            { std::string(251, 'm') + ".map" }, true, { std::string(251, 'm') + ".map" } },
        ProfileCase { "NameOf256BytesFails",
            kNoDefaults + "[MACHINE_LEARNING]\nMLBaseFileTitle_12=" + std::string(252, 'm') + "\n", {}, false, {} }),
    [](const auto& p) { return p.param.name; });

TEST(ProfileFileName, SplitsAtBothSeparators)
{
    struct {
        std::string path;
        bool result;
        std::string name;
    } const cases[] = {
        { "C:\\profiles\\day.ini", true, "day.ini" },
        { "/profiles/night.ini", true, "night.ini" },
        { "mixed/a\\b.ini", true, "b.ini" },
        { "bare.ini", true, "bare.ini" },
        { "folder/", false, "" },
    };
    for (const auto& c : cases) {
        std::string name;
        // A path ending in a separator has no file name, so the call fails and name stays empty.
        EXPECT_EQ(ZqvControlBoard::GetFileName(c.path, name), c.result) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

} // namespace
