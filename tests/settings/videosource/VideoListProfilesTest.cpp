/*
 * Tests ReadVideoListProfiles, which reads a VideoLists-style INI into profiles that each hold
 * videos. Read writes the text to a temp folder, reads it back and flattens each video with
 * Describe, so a whole case compares as names plus strings. ArrayProfile lists profile bases
 * separated by commas. Each base's "<base>.ini" count decides which sections hold its videos, and
 * each section's NumFile decides how many File and FileColor entries are read.
 */
#include "settings/videosource/VideoListProfiles.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VideoListProfiles::ReadVideoListProfiles;

// Profile names, and per profile "video:IR files|colour files:IR type/colour type" per video.
struct Expected {
    std::string name;
    std::vector<std::string> videos;
};

std::string Describe(const ProfileVideo& video)
{
    // A video named Alpha with infrared file a1.avi, colour file a1c.avi, infrared type 3 and
    // colour type 1 becomes "Alpha:a1.avi,|a1c.avi,:3/1".
    std::string text = video.name + ":";
    for (const std::string& file : video.infraredFiles)
        text += file + ",";
    text += "|";
    for (const std::string& file : video.colorFiles)
        text += file + ",";
    return text + ":" + std::to_string(video.infraredFileType) + "/" + std::to_string(video.colorFileType);
}

std::vector<Expected> Read(const std::string& text)
{
    TempFolder folder;
    TempFolder::WriteFile(folder / "VideoLists.ini", text);
    std::vector<Expected> result;
    for (const Profile& profile : ReadVideoListProfiles(folder / "VideoLists.ini")) {
        Expected expected { profile.name, {} };
        for (const ProfileVideo& video : profile.videos)
            expected.videos.push_back(Describe(video));
        result.push_back(expected);
    }
    return result;
}

bool operator==(const Expected& a, const Expected& b)
{
    // This operator, together with PrintTo, lets EXPECT_EQ compare Expected values and print them
    // readably on failure.
    return a.name == b.name && a.videos == b.videos;
}

void PrintTo(const Expected& e, std::ostream* out)
{
    *out << e.name << " {";
    for (const std::string& video : e.videos)
        *out << " " << video;
    *out << " }";
}

// The videos "<base>01" to "<base><count>" of sections that hold nothing.
std::vector<std::string> EmptyVideos(const std::string& base, int count, int first = 1)
{
    std::vector<std::string> videos;
    for (int i = first; i <= count; ++i)
        videos.push_back(base + (i < 10 ? "0" : "") + std::to_string(i) + ":|:1/1");
    return videos;
}

TEST(VideoListProfiles, ReadsTheSectionsOfEachProfile)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<Expected> profiles;
    };
    // Only big01 holds files. The other eleven numbered videos, big02 to big12, are empty.
    std::vector<std::string> big { "big01:f2,|c999,:1/1" };
    for (const std::string& video : EmptyVideos("big", 12, 2))
        big.push_back(video);
    // These cases set out the rules. An underscore splits a base into its sections whatever the
    // count. A count of 2 or more gives "<base>01" onward, while 0, 1 or no count gives the base
    // section. Empty names in ArrayProfile are skipped. Files are read up to NumFile, and empty
    // names are dropped. A three-digit file number such as 999 is read but 1000 is not. Without
    // ArrayProfile there are no profiles.
    const Case cases[] = {
        { "an underscore names the sections, whatever the count",
            "[ProfileList]\r\nArrayProfile=a_b\r\na_b.ini=7\r\n[a]\r\nName=Alpha\r\nNumFile=1\r\nFile001=a1.avi\r\n"
            "FileColor001=a1c.avi\r\nIRFileType=3\r\n[b]\r\nNumFile=0\r\nFile001=ignored.avi\r\n",
            { { "a_b.ini", { "Alpha:a1.avi,|a1c.avi,:3/1", "b:|:1/1" } } } },
        { "a count of 2 or more numbers the sections",
            "[ProfileList]\r\nArrayProfile=cam\r\ncam.ini=3\r\n[cam01]\r\nName=One\r\n[cam02]\r\n[cam03]\r\n"
            "ColorFileType=2\r\n",
            { { "cam.ini", { "One:|:1/1", "cam02:|:1/1", "cam03:|:1/2" } } } },
        { "a count of 0 or 1 names the base section",
            "[ProfileList]\r\nArrayProfile=cam,,day,\r\ncam.ini=1\r\n[cam]\r\nName=Cam\r\n[cam01]\r\nName=No\r\n",
            { { "cam.ini", { "Cam:|:1/1" } }, { "day.ini", { "day:|:1/1" } } } },
        { "empty file names and holes in the numbering are skipped",
            "[ProfileList]\r\nArrayProfile=p\r\n[p]\r\nNumFile=4\r\nFile001=\r\nFileColor001=c1\r\nFile003=i3\r\n"
            "FileColor004=c4\r\nFile005=beyond\r\n",
            { { "p.ini", { "p:i3,|c1,c4,:1/1" } } } },
        { "a count beyond the file's sections lists every numbered video; a huge NumFile reads the files there",
            "[ProfileList]\r\nArrayProfile=big\r\nbig.ini=12\r\n[big01]\r\nNumFile=2147483647\r\n"
            "File002=f2\r\nFileColor999=c999\r\nFile1000=f1000\r\n[big02]\r\n[big03]\r\n[big04]\r\n[big05]\r\n"
            "[big06]\r\n",
            { { "big.ini", big } } },
        { "numbered sections that are all absent", "[ProfileList]\r\nArrayProfile=cam\r\ncam.ini=3\r\n",
            { { "cam.ini", { "cam01:|:1/1", "cam02:|:1/1", "cam03:|:1/1" } } } },
        // Beyond what two digits number, a count is cut to 99.
        { "a huge count", "[ProfileList]\r\nArrayProfile=many\r\nmany.ini=2000000000\r\n",
            { { "many.ini", EmptyVideos("many", 99) } } },
        { "keys and sections are found regardless of case",
            "[profilelist]\r\narrayprofile=X\r\n[x]\r\nname=Ex\r\nnumfile=1\r\nfile001=x.avi\r\n",
            { { "X.ini", { "Ex:x.avi,|:1/1" } } } },
        { "no ArrayProfile", "[ProfileList]\r\ncam.ini=2\r\n[cam01]\r\n", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read writes a fresh file for each case, so cases never see each other's text.
        EXPECT_EQ(Read(c.text), c.profiles);
    }
}

TEST(VideoListProfiles, AllProfilesTogetherListAtMost4096Videos)
{
    // 42 profiles of 99 videos would be 4158.
    std::string text = "[ProfileList]\r\nArrayProfile=";
    // The names p10 to p51 keep every base at two digits, and a trailing comma ends the list.
    for (int i = 0; i < 42; ++i)
        text += "p" + std::to_string(10 + i) + ",";
    text += "\r\n";
    for (int i = 0; i < 42; ++i)
        text += "p" + std::to_string(10 + i) + ".ini=99\r\n";
    const std::vector<Expected> profiles = Read(text);
    ASSERT_EQ(profiles.size(), 42u);
    std::size_t videos = 0;
    for (const Expected& profile : profiles)
        videos += profile.videos.size();
    // 41 full profiles give 4059 videos. That leaves 37 for the last, and 4059 + 37 = 4096.
    EXPECT_EQ(videos, 4096u);
    EXPECT_EQ(profiles[40].videos.size(), 99u);
    EXPECT_EQ(profiles[41].videos, EmptyVideos("p51", 37));
}

TEST(VideoListProfiles, MissingEmptyOrOversizedFileGivesNoProfiles)
{
    TempFolder folder;
    // A missing file gives no profiles.
    EXPECT_TRUE(ReadVideoListProfiles(folder / "VideoLists.ini").empty());
    TempFolder::WriteFile(folder / "empty.ini", "");
    EXPECT_TRUE(ReadVideoListProfiles(folder / "empty.ini").empty());
    std::string huge = "[ProfileList]\r\nArrayProfile=cam\r\n[cam]\r\n";
    // The text before the padding is valid, so only the size, one byte over kMaxFileSize, causes
    // the empty result.
    huge.resize(VideoListProfiles::kMaxFileSize + 1, ' ');
    TempFolder::WriteFile(folder / "huge.ini", huge);
    EXPECT_TRUE(ReadVideoListProfiles(folder / "huge.ini").empty());
}

TEST(VideoListProfiles, NamesMatchIgnoringCase)
{
    const std::vector<Profile> profiles { { "Day.ini", {} }, { "night.INI", {} } };
    // Names match ignoring case, and an absent name gives -1.
    EXPECT_EQ(VideoListProfiles::IndexOfProfile(profiles, "NIGHT.ini"), 1);
    EXPECT_EQ(VideoListProfiles::IndexOfProfile(profiles, "day.ini"), 0);
    EXPECT_EQ(VideoListProfiles::IndexOfProfile(profiles, "dusk.ini"), -1);
}

} // namespace
