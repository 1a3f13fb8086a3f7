/*
 * Checks the widget-free logic behind the engine profile dialogs: reading and rewriting the
 * missing-plate switch in profile text, the export form's check-box state, the editor form's byte
 * round trip and refusals, and the change-profile form's parsing of the device list and its local
 * folder scan. Table-driven tests run every case under SCOPED_TRACE, so a failure names its case.
 */
#include "settings/engineprofiles/EngineProfileForms.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace std::string_literals;

// One profile text, the value Read should find (nullopt when the key counts as missing), and the
// exact text Write must give for value 1.
struct SwitchCase {
    const char* name;
    std::string text;
    std::optional<int32_t> read;
    // The text after writing 1.
    std::string written;
};

TEST(EngineProfileSwitch, IsReadAndRewrittenInPlace)
{
    // The cases show these rules. Section and key names match in any case, and the last matching
    // section wins. A trailing comment on the value is dropped on rewrite. A missing key goes
    // after the section's last non-blank line. A missing section is appended with the text's own
    // line ending, and empty text gets CRLF. Only leading digits count, so "12abc" reads as 12.
    const SwitchCase cases[] = {
        { "value changed in place, comments and spacing kept",
            "; head\r\n[DSPParams]\r\n  m_iUseMissingPlateEngine = 0 ; x\r\n\r\nOther=1\r\n", 0,
            "; head\r\n[DSPParams]\r\n  m_iUseMissingPlateEngine = 1\r\n\r\nOther=1\r\n" },
        { "lines before the first section stay", "free text\n[DSPParams]\nm_iUseMissingPlateEngine=0\n", 0,
            "free text\n[DSPParams]\nm_iUseMissingPlateEngine=1\n" },
        { "key in a later duplicate section is the one read",
            "[dspparams]\nA=1\n[Other]\nm_iUseMissingPlateEngine=7\n[DSPParams]\nM_IUSEMISSINGPLATEENGINE=0\n", 0,
            "[dspparams]\nA=1\n[Other]\nm_iUseMissingPlateEngine=7\n[DSPParams]\nM_IUSEMISSINGPLATEENGINE=1\n" },
        { "commented key is not the key", "[DSPParams]\n;m_iUseMissingPlateEngine=1\nA=2\n\n[B]\nC=3\n", std::nullopt,
            "[DSPParams]\n;m_iUseMissingPlateEngine=1\nA=2\nm_iUseMissingPlateEngine=1\n\n[B]\nC=3\n" },
        { "empty value counts as missing but is edited in place", "[DSPParams]\r\nm_iUseMissingPlateEngine=\r\n",
            std::nullopt, "[DSPParams]\r\nm_iUseMissingPlateEngine=1\r\n" },
        { "no section: added at the end with the text's line ending", "[A]\nB=1", std::nullopt,
            "[A]\nB=1\n[DSPParams]\nm_iUseMissingPlateEngine=1\n" },
        { "empty text", "", std::nullopt, "[DSPParams]\r\nm_iUseMissingPlateEngine=1\r\n" },
        { "leading number of a long value", "[DSPParams]\nm_iUseMissingPlateEngine=12abc\n", 12,
            "[DSPParams]\nm_iUseMissingPlateEngine=1\n" },
        { "bytes after a 0 byte stay", "[DSPParams]\nm_iUseMissingPlateEngine=0\n\0[DSPParams]\n\xff"s, 0,
            "[DSPParams]\nm_iUseMissingPlateEngine=1\n\0[DSPParams]\n\xff"s },
    };
    // Each rewritten text must read back as 1, so Write and Read pick the same line even with
    // duplicate sections, commented keys and a 0 byte.
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EngineProfileSwitch::Read(c.text), c.read);
        const std::string written = EngineProfileSwitch::Write(c.text, 1);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(EngineProfileSwitch::Read(written), 1);
    }
}

TEST(ExportSettingsForm, FollowsTheCheckBoxAndEditedTexts)
{
    ExportSettingsForm form("[DSPParams]\r\nm_iUseMissingPlateEngine=1\r\n");
    EXPECT_TRUE(form.UseMissingPlate());
    form.SetUseMissingPlate(false);
    // Unchecking rewrites the existing key in place to 0, keeping the CRLF endings.
    EXPECT_EQ(form.Text(), "[DSPParams]\r\nm_iUseMissingPlateEngine=0\r\n");

    // An edited text without the key keeps the check box; with it, the box follows.
    form.SetUseMissingPlate(true);
    form.TakeEditedText("[X]\nY=1\n");
    EXPECT_TRUE(form.UseMissingPlate());
    // The added section takes its value from the box and its LF ending from the edited text.
    EXPECT_EQ(form.TextToSend(), "[X]\nY=1\n[DSPParams]\nm_iUseMissingPlateEngine=1\n");
    form.TakeEditedText("[DSPParams]\nm_iUseMissingPlateEngine=0\n");
    EXPECT_FALSE(form.UseMissingPlate());
}

TEST(ModifyParamsForm, UnchangedBytesGoBackAsTheyCame)
{
    const std::string crlf = "[A]\r\nB=\xc3\xa9\r\n";
    ModifyParamsForm form(crlf);
    ASSERT_TRUE(form.Editable());
    // The editor text has LF endings; the multi-byte UTF-8 sequence passes through unchanged.
    EXPECT_EQ(form.EditorText(), "[A]\nB=\xc3\xa9\n");
    // Handing back the unchanged editor text restores the exact CRLF original.
    EXPECT_EQ(form.Result(form.EditorText()), crlf);
    // A changed text gets CRLF endings again, matching the original bytes.
    EXPECT_EQ(form.Result("[A]\nB=2\n"), "[A]\r\nB=2\r\n");

    // Each string fails the editor's checks; among them are a 0 byte and a bare CR. Result then
    // ignores the editor text and returns the bytes unchanged.
    for (const std::string& bytes :
        { "[A]\nB=\xe9\n"s, "A\0B"s, "A\rB"s, "\xc0\xafx"s, "\xed\xa0\x80"s, "\xe2\x82"s, "A\xe2\x80\xa9"s }) {
        ModifyParamsForm refused(bytes);
        EXPECT_FALSE(refused.Editable()) << bytes;
        EXPECT_EQ(refused.Result("changed"), bytes);
    }
}

TEST(ChangeProfileForm, ParsesTheDeviceListUpToItsFault)
{
    struct Case {
        const char* json;
        std::vector<std::string> names;
        std::optional<std::string> current;
        bool parsed;
    };
    // Only the first case sets parsed. Names are kept up to the first entry that is not a string,
    // and current is dropped whenever any fault is found, even when it is a string, as "x" shows.
    const Case cases[] = {
        { R"({"ListName":["b.ini","a.ini"],"CurrentProfileName":"a.ini"})", { "b.ini", "a.ini" }, "a.ini", true },
        { R"({"ListName":["b.ini"]})", { "b.ini" }, std::nullopt, false },
        { R"({"ListName":["b.ini",3,"c"],"CurrentProfileName":"x"})", { "b.ini" }, std::nullopt, false },
        { R"({"CurrentProfileName":"x"})", {}, std::nullopt, false },
        { R"({"ListName":["b.ini"],"CurrentProfileName":1})", { "b.ini" }, std::nullopt, false },
        { "{\"ListName\":[", {}, std::nullopt, false },
        { "", {}, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto profiles = ChangeProfileForm::ParseDeviceProfiles(c.json);
        EXPECT_EQ(profiles.names, c.names);
        EXPECT_EQ(profiles.current, c.current);
        EXPECT_EQ(profiles.parsed, c.parsed);
    }
}

TEST(ChangeProfileForm, ListsLocalProfilesOfAnyCase)
{
    TempFolder folder;
    // Only regular files ending in ".ini", in any case, count: "ini" and ".ini.bak" do not, nor
    // does the directory "dir.ini".
    for (const char* name : { "b.INI", "a.ini", "notes.txt", "ini", ".ini.bak" })
        std::ofstream(folder / name) << "x";
    std::filesystem::create_directory(folder / "dir.ini");
    // The result is sorted, so "a.ini" comes before "b.INI".
    EXPECT_EQ(ChangeProfileForm::LocalProfiles(folder.Path()), (std::vector<std::string> { "a.ini", "b.INI" }));
    EXPECT_TRUE(ChangeProfileForm::LocalProfiles(folder.Path() / "missing").empty());
    // CheckChoice returns the empty-profile message for an empty name and an empty string when the
    // choice is acceptable.
    EXPECT_EQ(ChangeProfileForm::CheckChoice(""), "Profile is empty. Please select profile.");
    EXPECT_EQ(ChangeProfileForm::CheckChoice("a.ini"), "");
}

} // namespace
