/*
 * Tests ZqvCameraSettingManager's XML reading and writing, both in memory and through files.
 * TwoModes builds a document in code, and kTwoModes holds the exact text it must export to. The
 * tests check that export byte for byte, read it back and round-trip escaped names and commands. A
 * parameter table of hand-written bodies then pins defaults, clamps and skipped modes. The
 * register-list and M0 text helpers are checked on their own, and file loading is checked for each
 * CameraSettingLoad result, including the size limit, with failed loads leaving the manager
 * unchanged.
 */
#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

bool Import(ZqvCameraSettingManager& manager, const std::string& text)
{
    // Passes the byte count explicitly instead of relying on a terminator.
    return manager.ImportFromMemory(text.data(), text.size());
}

// Records a failure without stopping the test when export reports false, and still returns the
// text.
std::string Export(const ZqvCameraSettingManager& manager)
{
    std::string text;
    EXPECT_TRUE(manager.ExportToMemory(text));
    return text;
}

// Day has three M0 commands, one too short to be written, plus a static IR list and one profile.
// Night has no profiles, so its element ends after StaticProfile.
ZqvCameraSettingManager TwoModes()
{
    ZqvCameraSettingManager manager;
    manager.m_iMinTimeSwitchCameraALS = 15;
    CameraSettingALS day;
    day.m_sName = "Day";
    day.m_bEnable = true;
    day.m_iMode = 0;
    day.m_iMinALS = 500;
    day.m_iMaxALS = 65000;
    day.m_arrM0Setting = { "<A1 x>", "<B2>", "C" };
    day.m_staticProfile.m_arrIRSetting = { { 65536, 1 }, { 65537, 0 } };
    CameraSettingProfile profile;
    profile.m_arrColorSetting = { { 10100746, 800 }, { 10100745, -2 } };
    profile.m_iTimeSwitching = 40;
    profile.m_iNumFrameSwitching = 5;
    day.m_arrProfile = { profile };
    CameraSettingALS night;
    night.m_sName = "Night";
    night.m_iMode = 1;
    night.m_iMaxALS = 499;
    manager.m_arrCameraSettingALS = { day, night };
    return manager;
}

// Written out by hand: tabs, LF alone, no declaration; "C" is shorter than two characters and left out.
const std::string kTwoModes = "<CameraSetting>\n"
                              "\t<MinTimeSwitchCameraALS>15</MinTimeSwitchCameraALS>\n"
                              "\t<CameraSettingALS name=\"Day\" enable=\"true\" mode=\"0\">\n"
                              "\t\t<MinALS>500</MinALS>\n"
                              "\t\t<MaxALS>65000</MaxALS>\n"
                              "\t\t<M0Setting>A1 x;B2;</M0Setting>\n"
                              "\t\t<StaticProfile>\n"
                              "\t\t\t<IRSensorSetting>65536=1;65537=0;</IRSensorSetting>\n"
                              "\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
                              "\t\t</StaticProfile>\n"
                              "\t\t<Profile>\n"
                              "\t\t\t<IRSensorSetting></IRSensorSetting>\n"
                              "\t\t\t<ColorSensorSetting>10100746=800;10100745=-2;</ColorSensorSetting>\n"
                              "\t\t\t<TimeSwitching>40</TimeSwitching>\n"
                              "\t\t\t<NumFrameSwitching>5</NumFrameSwitching>\n"
                              "\t\t</Profile>\n"
                              "\t</CameraSettingALS>\n"
                              "\t<CameraSettingALS name=\"Night\" enable=\"false\" mode=\"1\">\n"
                              "\t\t<MinALS>0</MinALS>\n"
                              "\t\t<MaxALS>499</MaxALS>\n"
                              "\t\t<M0Setting></M0Setting>\n"
                              "\t\t<StaticProfile>\n"
                              "\t\t\t<IRSensorSetting></IRSensorSetting>\n"
                              "\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
                              "\t\t</StaticProfile>\n"
                              "\t</CameraSettingALS>\n"
                              "</CameraSetting>\n";

TEST(CameraSettingDocument, WritesTheTwoModeDocumentByteForByte)
{
    EXPECT_EQ(Export(TwoModes()), kTwoModes);
    // An empty manager writes only the default threshold of 10.
    EXPECT_EQ(Export(ZqvCameraSettingManager()),
        "<CameraSetting>\n\t<MinTimeSwitchCameraALS>10</MinTimeSwitchCameraALS>\n</CameraSetting>\n");
}

TEST(CameraSettingDocument, ReadsBackWhatItWrote)
{
    ZqvCameraSettingManager read;
    ASSERT_TRUE(Import(read, kTwoModes));
    ZqvCameraSettingManager expected = TwoModes();
    // Read M0 commands come back in brackets; the one-character entry was never written.
    expected.m_arrCameraSettingALS[0].m_arrM0Setting = { "<A1 x>", "<B2>" };
    EXPECT_EQ(read.m_iMinTimeSwitchCameraALS, 15);
    // Whole mode records compare equal, so every profile field read back matches what was built.
    EXPECT_EQ(read.m_arrCameraSettingALS, expected.m_arrCameraSettingALS);
    // Exporting what was read gives the same bytes again.
    EXPECT_EQ(Export(read), kTwoModes);
}

TEST(CameraSettingDocument, HostileNamesAndCommandsReadBackAsTyped)
{
    ZqvCameraSettingManager manager;
    CameraSettingALS mode;
    mode.m_sName = R"(a"b" enable="true" <x> & &amp; 'q')";
    mode.m_arrM0Setting = { "<</M0Setting><Evil>&\">", "x\r\ny\tz" };
    manager.m_arrCameraSettingALS = { mode };
    const std::string text = Export(manager);
    // Quotes, angle brackets and ampersands are escaped in the attribute; the apostrophe is
    // written as is, and the "&amp;" already in the name is escaped again.
    EXPECT_NE(
        text.find("name=\"a&quot;b&quot; enable=&quot;true&quot; &lt;x&gt; &amp; &amp;amp; 'q'\""), std::string::npos)
        << text;

    ZqvCameraSettingManager read;
    ASSERT_TRUE(Import(read, text));
    ASSERT_EQ(read.m_arrCameraSettingALS.size(), 1u);
    EXPECT_EQ(read.m_arrCameraSettingALS[0].m_sName, mode.m_sName);
    // The enable="true" text stays inside the name, so the mode remains disabled.
    EXPECT_FALSE(read.m_arrCameraSettingALS[0].m_bEnable);
    // The bracketed command reads back unchanged. The unbracketed one comes back wrapped in
    // brackets, with CR, LF and tab intact.
    EXPECT_EQ(read.m_arrCameraSettingALS[0].m_arrM0Setting,
        (std::vector<std::string> { "<</M0Setting><Evil>&\">", "<x\r\ny\tz>" }));
    EXPECT_EQ(Export(read), text);
}

// One import case: the body placed inside <CameraSetting>, the expected threshold, and the modes
// expected in order.
struct ParseCase {
    const char* name;
    std::string body; // inside <CameraSetting>
    int32_t minTime;
    // Per mode read: name, enable, mode, MinALS, MaxALS, profile count.
    struct Mode {
        std::string name;
        bool enable;
        int32_t mode;
        int32_t minAls;
        int32_t maxAls;
        std::vector<std::pair<int32_t, int32_t>> profiles; // TimeSwitching, NumFrameSwitching
    };
    std::vector<Mode> modes;
    friend std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }
};

// Attributes are raw text, so a case can leave any of them out.
std::string ModeXml(const std::string& attributes, const std::string& inner)
{
    return "<CameraSettingALS " + attributes + ">" + inner + "</CameraSettingALS>";
}

std::string Range(const char* low = "0", const char* high = "10")
{
    return std::string("<MinALS>") + low + "</MinALS><MaxALS>" + high + "</MaxALS>";
}

// An empty time or frames leaves that element out, while "<empty>" writes the element with no
// text, so a case can tell missing from empty.
std::string ProfileXml(const std::string& time, const std::string& frames = "", const char* tag = "Profile")
{
    std::string text = std::string("<") + tag + "><IRSensorSetting/><ColorSensorSetting></ColorSensorSetting>";
    if (!time.empty() || time == "<empty>")
        text += "<TimeSwitching>" + (time == "<empty>" ? "" : time) + "</TimeSwitching>";
    if (!frames.empty())
        text += "<NumFrameSwitching>" + (frames == "<empty>" ? "" : frames) + "</NumFrameSwitching>";
    return text + "</" + tag + ">";
}

class CameraSettingParse : public testing::TestWithParam<ParseCase> { };

TEST_P(CameraSettingParse, ReadsModesAndClamps)
{
    const ParseCase& c = GetParam();
    ZqvCameraSettingManager manager;
    ASSERT_TRUE(Import(manager, "<CameraSetting>" + c.body + "</CameraSetting>"));
    EXPECT_EQ(manager.m_iMinTimeSwitchCameraALS, c.minTime);
    ASSERT_EQ(manager.m_arrCameraSettingALS.size(), c.modes.size());
    for (std::size_t i = 0; i < c.modes.size(); ++i) {
        const CameraSettingALS& mode = manager.m_arrCameraSettingALS[i];
        const ParseCase::Mode& want = c.modes[i];
        EXPECT_EQ(mode.m_sName, want.name) << i;
        EXPECT_EQ(mode.m_bEnable, want.enable) << i;
        EXPECT_EQ(mode.m_iMode, want.mode) << i;
        EXPECT_EQ(mode.m_iMinALS, want.minAls) << i;
        EXPECT_EQ(mode.m_iMaxALS, want.maxAls) << i;
        std::vector<std::pair<int32_t, int32_t>> profiles;
        for (const CameraSettingProfile& profile : mode.m_arrProfile)
            profiles.emplace_back(profile.m_iTimeSwitching, profile.m_iNumFrameSwitching);
        EXPECT_EQ(profiles, want.profiles) << i;
        // Every mode's static profile keeps TimeSwitching 200 and NumFrameSwitching 3, whatever
        // the body.
        EXPECT_EQ(mode.m_staticProfile.m_iTimeSwitching, 200);
        EXPECT_EQ(mode.m_staticProfile.m_iNumFrameSwitching, 3);
    }
}

// An absent or blank threshold gives 10, values clamp to 1..3600, and 4294967297 saturates to 3600
// rather than wrapping to 1. Only enable="true" enables, and a missing or non-numeric mode reads
// 0. A mode missing MaxALS, or with an empty MinALS, is skipped. Elements before the first
// CameraSettingALS are ignored, and every element after it is read as a mode. Profiles without
// TimeSwitching text are dropped; time clamps to 20..1000000, frames to 1..100 with a default of
// 3, and the tag name is not checked. Out-of-range numbers saturate to int32.
INSTANTIATE_TEST_SUITE_P(Table, CameraSettingParse,
    testing::Values(ParseCase { "NoThresholdNoModes", "", 10, {} },
        ParseCase { "ThresholdZeroClampsToOne", "<MinTimeSwitchCameraALS>0</MinTimeSwitchCameraALS>", 1, {} },
        ParseCase { "ThresholdAboveLimit", "<MinTimeSwitchCameraALS>5000</MinTimeSwitchCameraALS>", 3600, {} },
        ParseCase { "ThresholdPresentButEmpty", "<MinTimeSwitchCameraALS> </MinTimeSwitchCameraALS>", 10, {} },
        ParseCase { "ThresholdSaturatesInsteadOfWrapping",
            "<MinTimeSwitchCameraALS>4294967297</MinTimeSwitchCameraALS>", 3600, {} },
        ParseCase { "EnableSpellings",
            ModeXml(R"(name="a" enable="true" mode="1")", Range()) + ModeXml(R"(name="b" enable="True")", Range())
                + ModeXml(R"(enable="1")", Range()) + ModeXml(R"(name="" enable="TRUE" mode="x")", Range()),
            10,
            { { "a", true, 1, 0, 10, {} }, { "b", false, 0, 0, 10, {} }, { "", false, 0, 0, 10, {} },
                { "", false, 0, 0, 10, {} } } },
        ParseCase { "ModeWithoutMaxAlsIsSkippedTheNextIsRead",
            ModeXml(R"(name="gone")", "<MinALS>1</MinALS>") + ModeXml(R"(name="kept")", Range("-5", "70000")), 10,
            { { "kept", false, 0, -5, 70000, {} } } },
        ParseCase { "EmptyMinAlsCountsAsMissing", ModeXml(R"(name="gone")", Range("", "9")), 10, {} },
        ParseCase { "AnyElementAfterTheFirstModeIsAMode",
            "<Other/>" + ModeXml(R"(name="first")", Range()) + "<Whatever name=\"second\">" + Range("1", "2")
                + "</Whatever>",
            10, { { "first", false, 0, 0, 10, {} }, { "second", false, 0, 1, 2, {} } } },
        ParseCase { "ProfileClampsAndRequiredChildren",
            ModeXml(R"(name="p")",
                Range() + ProfileXml("5", "0") + ProfileXml("4294967301", "500") + ProfileXml("300") + ProfileXml("")
                    + ProfileXml("<empty>") + ProfileXml("100", "<empty>") + ProfileXml("70", "7", "Renamed")),
            10, { { "p", false, 0, 0, 10, { { 20, 1 }, { 1000000, 100 }, { 300, 3 }, { 100, 3 }, { 70, 7 } } } } },
        ParseCase { "NegativeOverflowSaturates",
            ModeXml(R"(name="n" mode="-99999999999")", Range("-99999999999", "99999999999")), 10,
            { { "n", false, INT32_MIN, INT32_MIN, INT32_MAX, {} } } }),
    [](const auto& p) { return p.param.name; });

TEST(CameraSettingDocument, RegisterAndM0Texts)
{
    // Pieces split on ';' and read as id=value. Pieces without both numbers are skipped, and
    // spaces around the numbers are ignored.
    EXPECT_EQ(ParseRegisterList("65536=5; x ;=3;7=;65537 = -2"), (SensorRegisterList { { 65536, 5 }, { 65537, -2 } }));
    // As in register files, only the first two '=' pieces count and empty pieces are dropped.
    EXPECT_EQ(ParseRegisterList("1=2=3;1==2;;"), (SensorRegisterList { { 1, 2 }, { 1, 2 } }));
    EXPECT_TRUE(ParseRegisterList("").empty());
    EXPECT_EQ(FormatRegisterList({ { 65536, 1 }, { 65537, 0 } }), "65536=1;65537=0;");

    // M0 text is split on ';', each piece is trimmed, empty pieces are dropped and the rest are
    // wrapped in brackets.
    EXPECT_EQ(ParseM0Setting(" a ; ;b c;"), (std::vector<std::string> { "<a>", "<b c>" }));
    EXPECT_EQ(FormatM0Setting({ "<a>", "<b c>" }), "a;b c;");
    // Writing strips one outer bracket pair, keeps other entries as typed, and leaves out entries
    // shorter than two characters. So "x" vanishes, "<>" becomes an empty piece and "<<q>>"
    // becomes "<q>".
    EXPECT_EQ(FormatM0Setting({ "<A1 x>", "<B2>", "x", "<>", "<<q>>", "typed" }), "A1 x;B2;;<q>;typed;");

    EXPECT_TRUE(IsSingleM0Command("AT+X=1"));
    // A command holding ';', LF or CR does not count as a single command.
    for (const char* command : { "a;b", "a\nb", "a\rb" })
        EXPECT_FALSE(IsSingleM0Command(command)) << command;
}

TEST(CameraSettingDocument, AFailedImportChangesNothing)
{
    ZqvCameraSettingManager manager = TwoModes();
    // Empty text, an unclosed root, a wrong root, mismatched tags and non-XML all fail.
    for (const std::string text : { "", "<CameraSetting>", "<Other/>", "<a></b>", "garbage" })
        EXPECT_FALSE(Import(manager, text)) << text;
    // After five failed imports the manager still exports the original document.
    EXPECT_EQ(Export(manager), kTwoModes);
}

// A sparse file of the given size.
void MakeSparse(const std::filesystem::path& path, off_t size)
{
    // ftruncate extends the new file with zeros without writing them. A failed ASSERT here returns
    // only from this helper.
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

TEST(CameraSettingDocument, FileLoadsByKindAndSizeLimit)
{
    TempFolder folder;
    ZqvCameraSettingManager manager = TwoModes();
    // A missing file and an empty one both report Missing.
    EXPECT_EQ(manager.LoadFromFile(folder / "absent.xml"), CameraSettingLoad::Missing);
    TempFolder::WriteFile(folder / "empty.xml", "");
    EXPECT_EQ(manager.LoadFromFile(folder / "empty.xml"), CameraSettingLoad::Missing);
    TempFolder::WriteFile(folder / "bad.xml", "<CameraSetting><MinALS>");
    // A truncated document reports Malformed.
    EXPECT_EQ(manager.LoadFromFile(folder / "bad.xml"), CameraSettingLoad::Malformed);
    // Exactly the limit is read (zeros do not parse); one byte more is refused unread.
    MakeSparse(folder / "limit.xml", static_cast<off_t>(ZqvCameraSettingManager::kMaxFileSize));
    EXPECT_EQ(manager.LoadFromFile(folder / "limit.xml"), CameraSettingLoad::Malformed);
    MakeSparse(folder / "over.xml", static_cast<off_t>(ZqvCameraSettingManager::kMaxFileSize + 1));
    EXPECT_EQ(manager.LoadFromFile(folder / "over.xml"), CameraSettingLoad::Refused);
    // None of the failed loads changed the manager.
    EXPECT_EQ(Export(manager), kTwoModes);

    ASSERT_TRUE(TwoModes().ExportToFile(folder / "out.xml"));
    // ExportToFile writes the same bytes that ExportToMemory produces.
    EXPECT_EQ(TempFolder::ReadFile(folder / "out.xml"), kTwoModes);
    ZqvCameraSettingManager read;
    EXPECT_EQ(read.LoadFromFile(folder / "out.xml"), CameraSettingLoad::Imported);
    EXPECT_EQ(read.m_arrCameraSettingALS.size(), 2u);
    // Writing into a folder that does not exist fails.
    EXPECT_FALSE(read.ExportToFile(folder / "no-such-folder" / "out.xml"));
}

} // namespace
