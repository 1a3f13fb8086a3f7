// The user-list files, the user list as the unit sends it, and the centre settings' fields.
#include "administration/alertusers/JqwUserFiles.h"
#include "administration/alertusers/JqwCenterForm.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode returns the bytes exactly as written; a missing file yields an empty string.
    std::ifstream stream(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

// The first user of a user-list text, in compact form.
std::string CompactJsonOfFirst(const std::string& list)
{
    // at(0) throws unless the text parses to an array with at least one element.
    return CompactJson(nlohmann::json::parse(list).at(0));
}

TEST(JqwUserFiles, TemplateIsTheIndentedSampleArray)
{
    // The expected template element uses a four-space indent, sorted keys and null for empty
    // permission lists, with '@' marking where the user's digit goes in both the id and the name.
    const std::string sample = "    {\n"
                               "        \"Permission\": {\n"
                               "            \"PerAlarmType\": null,\n"
                               "            \"PerCam\": null\n"
                               "        },\n"
                               "        \"m_iIsActive\": 1,\n"
                               "        \"m_iIsConnecting\": 0,\n"
                               "        \"m_iIsForceReceiverComment\": 1,\n"
                               "        \"m_iMaxConn\": 0,\n"
                               "        \"m_iUserID\": @,\n"
                               "        \"m_strLastTimeSeen\": \"\",\n"
                               "        \"m_strPassword\": \"k!wiFr8t\",\n"
                               "        \"m_strUsername\": \"username@\"\n"
                               "    }";
    auto user = [&sample](char id) {
        std::string text = sample;
        // Each pass searches from the start. The loop ends because every replacement removes one
        // '@'.
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text[at] = id;
        return text;
    };
    // A config path that does not exist still gives settings with the default template password.
    // The two users are joined by a comma and newline, with no newline after the closing bracket.
    EXPECT_EQ(JqwTemplateText(LoadJqwUserSettings("/nonexistent/Config.ini").templatePassword),
        "[\n" + user('1') + ",\n" + user('2') + "\n]");
}

TEST(JqwUserFiles, TemplatePasswordIsASetting)
{
    TempFolder folder;
    const auto config = folder.Path() / "Config.ini";
    // TemplatePassword under [AlertUsers] replaces the default and is written into each template
    // user's password.
    std::ofstream(config) << "[AlertUsers]\nTemplatePassword=Other1\n";
    EXPECT_EQ(LoadJqwUserSettings(config).templatePassword, "Other1");
    EXPECT_NE(JqwTemplateText("Other1").find("\"m_strPassword\": \"Other1\""), std::string::npos);
}

TEST(JqwUserFiles, ImportFileIsCutAfterItsLastBracketAndSkipsPartialUsers)
{
    const std::string whole = JqwTemplateText("pw");
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
        std::vector<std::string> names;
        std::vector<std::size_t> skipped;
    };
    // Everything after the last ']' is cut before parsing. So trailing notes are ignored, text
    // without ']' is refused, and an object whose final '}' follows its last ']' no longer parses.
    // Elements that are not whole users are dropped, and their array positions, counted from 0,
    // are listed in `skipped`. Nesting up to 64 levels is accepted and 65 is refused.
    const std::vector<Case> cases = {
        { "template", whole, true, { "username1", "username2" }, {} },
        { "notes after the last bracket", whole + "\r\nnotes: [draft}\n", true, { "username1", "username2" }, {} },
        { "no bracket", R"({"a":{"m_iUserID":1}})", false, {}, {} },
        { "empty", "", false, {}, {} },
        { "does not parse", "[{]", false, {}, {} },
        // An object's closing brace follows its last "]", so the cut leaves it unparsable.
        { "object of users", R"({"x":)" + CompactJsonOfFirst(whole) + R"(,"y":[]})", false, {}, {} },
        { "missing password and a number",
            R"([{"m_iUserID":1,"m_strUsername":"a"},5,)" + CompactJsonOfFirst(whole) + "]", true, { "username1" },
            { 0, 1 } },
        { "empty array", "[]", true, {}, {} },
        { "64 levels", std::string(64, '[') + std::string(64, ']'), true, {}, { 0 } },
        { "65 levels", std::string(65, '[') + std::string(65, ']'), false, {}, {} },
        { "brackets inside strings", R"(["[[[[\"[[", {"]": "\\"}])", true, {}, { 0, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JqwImportFile file = ReadJqwImportFile(c.bytes);
        EXPECT_EQ(file.accepted, c.accepted);
        // An error text is present exactly when the file is refused.
        EXPECT_EQ(file.error.empty(), c.accepted);
        std::vector<std::string> names;
        for (const JQWUserInfo& user : file.users)
            names.push_back(user.m_strUsername);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(file.skipped, c.skipped);
    }
}

TEST(JqwUserFiles, UserListKeepsUnknownMembersAndMarksPartialUsers)
{
    // The first user stops at its string m_iMaxConn, so it is partial; the second carries an
    // unknown member, zExtra.
    const JqwUserList list = ReadJqwUserList(
        R"([ {"m_iUserID":4,"m_strUsername":"a","m_strPassword":"p","m_iMaxConn":"x"},
             {"Permission":{"PerCam":null,"PerAlarmType":null},"m_iIsActive":1,"m_iIsConnecting":0,
              "m_iIsForceReceiverComment":1,"m_iMaxConn":0,"m_iUserID":5,"m_strLastTimeSeen":"",
              "m_strPassword":"q","m_strUsername":"b","zExtra":[1, 2]} ])");
    ASSERT_TRUE(list.parsed);
    // The kept list text is the compact form of the whole input, with unknown and wrong-typed
    // members included and keys sorted.
    EXPECT_EQ(list.listText,
        R"([{"m_iMaxConn":"x","m_iUserID":4,"m_strPassword":"p","m_strUsername":"a"},)"
        R"({"Permission":{"PerAlarmType":null,"PerCam":null},"m_iIsActive":1,"m_iIsConnecting":0,)"
        R"("m_iIsForceReceiverComment":1,"m_iMaxConn":0,"m_iUserID":5,"m_strLastTimeSeen":"",)"
        R"("m_strPassword":"q","m_strUsername":"b","zExtra":[1,2]}])");
    ASSERT_EQ(list.users.size(), 2u);
    EXPECT_FALSE(list.users[0].whole);
    EXPECT_EQ(list.users[0].user.m_strPassword, "p");
    // The active flag keeps its initial 1 because reading stopped at m_iMaxConn, which comes
    // before that member.
    EXPECT_EQ(list.users[0].user.m_iIsActive, 1);
    EXPECT_TRUE(list.users[1].whole);
    EXPECT_EQ(list.users[1].user.m_strUsername, "b");

    // An object gives its member values in key order.
    const JqwUserList byKey = ReadJqwUserList(R"({"b":)" + CompactJsonOfFirst(JqwTemplateText("pw")) + R"(,"a":5})");
    // Keys are read in order, so "a":5 comes first as a partial user and the template user under
    // "b" comes second.
    ASSERT_EQ(byKey.users.size(), 2u);
    EXPECT_FALSE(byKey.users[0].whole);
    EXPECT_TRUE(byKey.users[1].whole);
    EXPECT_EQ(byKey.users[1].user.m_strUsername, "username1");

    // Text cut off in the middle of an array is not parsed; it gives an error text and no users.
    const JqwUserList broken = ReadJqwUserList(R"([{"m_iUserID":1},)");
    EXPECT_FALSE(broken.parsed);
    EXPECT_FALSE(broken.parseError.empty());
    EXPECT_TRUE(broken.users.empty());
    // Very deep unclosed nesting is refused as unparsed.
    EXPECT_FALSE(ReadJqwUserList(std::string(100000, '[')).parsed);
}

TEST(JqwUserFiles, SavedFileIsTheUsersOwnAndReadsBack)
{
    TempFolder folder;
    const auto path = folder.Path() / "users.json";
    std::ofstream(path) << "previous";
    // Saving replaces the earlier contents of an existing file.
    ASSERT_TRUE(SaveJqwUserFile(path, "[1]"));
    EXPECT_EQ(ReadAll(path), "[1]");
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Only owner read and write are set; the 0777 mask drops the file-type bits that st_mode also
    // carries.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A single folder entry shows that no temporary or backup file is left beside the saved one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    std::string bytes;
    ASSERT_TRUE(LoadJqwUserFile(path, bytes));
    EXPECT_EQ(bytes, "[1]");

    // Saving into a directory that does not exist fails instead of creating it.
    EXPECT_FALSE(SaveJqwUserFile(folder.Path() / "missing" / "users.json", "[]"));
    EXPECT_FALSE(LoadJqwUserFile(folder.Path() / "absent.json", bytes));
    // A failed load leaves the output empty rather than holding the previous read.
    EXPECT_TRUE(bytes.empty());
    // One byte over kMaxJqwUserFileBytes is enough for the load to refuse the file.
    std::filesystem::resize_file(path, kMaxJqwUserFileBytes + 1);
    EXPECT_FALSE(LoadJqwUserFile(path, bytes));
}

TEST(JqwUserFiles, JsonSuffixIsAddedWhereThePathHoldsNone)
{
    // A suffix other than .json is kept and .json is added after it, so users.txt becomes
    // users.txt.json.
    const std::vector<std::pair<const char*, const char*>> cases = {
        { "/a/users", "/a/users.json" },
        { "/a/users.txt", "/a/users.txt.json" },
        { "/a/users.json", "/a/users.json" },
        // Letter case counts; ".json" anywhere, even before another extension, keeps the path as typed.
        { "/a/users.JSON", "/a/users.JSON.json" },
        { "/a/users.json.bak", "/a/users.json.bak" },
        { "/a/b.json/users", "/a/b.json/users" },
    };
    for (const auto& [typed, used] : cases)
        EXPECT_EQ(WithJsonSuffix(typed), used) << typed;
}

TEST(JqwCenterForm, PortIsCheckedWhileTheCentreIsOn)
{
    struct Case {
        bool enable;
        const char* port;
        const char* problem;
        int32_t sentPort;
    };
    // With the centre on, the port text must be a number from 1 to 65535, and empty or overlong
    // text fails the same way. With it off, the port is not checked: an empty one is sent as 0 and
    // any number given is still sent.
    const std::vector<Case> cases = {
        { true, "1", "", 1 },
        { true, "65535", "", 65535 },
        { true, "0", "Listen Port must be between 1 and 65535.", 0 },
        { true, "65536", "Listen Port must be between 1 and 65535.", 0 },
        { true, "", "Listen Port must be between 1 and 65535.", 0 },
        { true, "99999999999", "Listen Port must be between 1 and 65535.", 0 },
        { false, "", "", 0 },
        { false, "4321", "", 4321 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + (c.enable ? " on" : " off"));
        JqwCenterForm form(DefaultJqwCenterConfig());
        EXPECT_FALSE(form.enable);
        EXPECT_EQ(form.port, "1234");
        form.enable = c.enable;
        form.port = c.port;
        // Both fields start at 7 so a refused Apply can be seen to leave the record untouched.
        JQWCenterConfig record { 7, 7 };
        EXPECT_EQ(form.Apply(record), c.problem);
        const bool ok = std::string(c.problem).empty();
        // On success the enable flag is written as 1 or 0.
        EXPECT_EQ(record.m_iEnable, ok ? (c.enable ? 1 : 0) : 7);
        EXPECT_EQ(record.m_iListenPort, ok ? c.sentPort : 7);
    }
}

} // namespace
