// The forms of the users window, the add/edit dialog and the permission dialog.
#include "administration/alertusers/JqwAddUserForm.h"
#include "administration/alertusers/JqwPermissionsForm.h"
#include "administration/alertusers/JqwUserForm.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Json = nlohmann::json;
using Names = std::vector<std::string>;

JQWUserInfo Named(int32_t id, const std::string& name)
{
    // A password is set because an import without one fails; every other member keeps its initial
    // value.
    JQWUserInfo user;
    user.m_iUserID = id;
    user.m_strUsername = name;
    user.m_strPassword = "pw";
    return user;
}

std::string ListOf(const std::vector<JQWUserInfo>& users)
{
    // Builds the compact array text of the users' exported objects, the same kind of text a user
    // list is read from.
    Json list = Json::array();
    for (const JQWUserInfo& user : users) {
        Json value;
        user.Export(value);
        list.push_back(value);
    }
    return CompactJson(list);
}

// The users' objects without the brackets of their array.
std::string Elements(const std::vector<JQWUserInfo>& users)
{
    const std::string list = ListOf(users);
    // Drops the first and last characters, the array's '[' and ']', so the objects can be spliced
    // between hand-written elements.
    return list.substr(1, list.size() - 2);
}

TEST(JqwUserForm, RowCellsShowFlagsAndPermissions)
{
    JQWUserInfo all = Named(3, "ann");
    JQWUserInfo limited = Named(-1, "bob");
    limited.m_iIsActive = 2;
    limited.m_iIsForceReceiverComment = 0;
    limited.m_vecPerCam = { 0, 2 };
    limited.m_vecPerAlarmType = { "Fire", "Flood" };
    // There are seven cells: an empty first one, id, name, "Active" only for an active flag of 1
    // (so 2 shows Inactive), and the force-comment flag as Yes or No. Then come cameras as "Camera
    // N" and alarm types, each joined with ", " and each "All" when its list is empty.
    EXPECT_EQ(JqwUserForm::Cells(all), Names({ "", "3", "ann", "Active", "Yes", "All", "All" }));
    EXPECT_EQ(
        JqwUserForm::Cells(limited), Names({ "", "-1", "bob", "Inactive", "No", "Camera 0, Camera 2", "Fire, Flood" }));
    EXPECT_EQ(JqwUserForm::Cells(all).size(), static_cast<std::size_t>(kJqwUserColumns));
}

TEST(JqwUserForm, PermissionNamesAreReadWholeOrNotAtAll)
{
    struct Case {
        const char* what;
        bool received;
        const char* cameras;
        const char* alarms;
        Names messages; // their beginnings
        Names cameraNames;
        Names alarmNames;
    };
    // Each text is parsed on its own: null gives no names and a single string gives one name. A
    // parse failure or a non-string name gives one message for that list, keeps the names read
    // before the bad one, and leaves the names counted as not read. When nothing was received, no
    // text is read.
    const std::vector<Case> cases = {
        { "both arrays", true, R"(["C1","C2"])", R"(["Fire"])", {}, { "C1", "C2" }, { "Fire" } },
        { "not received", false, R"(["C1"])", R"(["Fire"])", {}, {}, {} },
        { "null and a single name", true, "null", R"("Fire")", {}, {}, { "Fire" } },
        { "camera text cut", true, R"(["C1",)", R"(["Fire"])",
            { "Cannot parse json Camera data: [json.exception.parse_error" }, {}, { "Fire" } },
        { "alarm name a number", true, R"(["C1"])", R"(["Fire",3,"Flood"])",
            { "Cannot parse json Alarm data: type error: expected a string, got number" }, { "C1" }, { "Fire" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JqwUserForm form(JqwUserList {});
        const Names messages = form.ReadPermissionNames(c.received, c.cameras, c.alarms);
        ASSERT_EQ(messages.size(), c.messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i)
            EXPECT_EQ(messages[i].substr(0, c.messages[i].size()), c.messages[i]);
        EXPECT_EQ(form.CameraNames(), c.cameraNames);
        EXPECT_EQ(form.AlarmNames(), c.alarmNames);
        // Names count as read only when they were received and both lists parsed without a
        // message.
        const bool read = c.received && c.messages.empty();
        EXPECT_EQ(form.NamesRead(), read);
        EXPECT_EQ(form.PermissionsProblem().empty(), read);
    }
}

TEST(JqwUserForm, ReloadEmptiesTheUsersAndKeepsTheLastListText)
{
    const std::string first = ListOf({ Named(1, "ann"), Named(2, "bob") });
    JqwUserForm form(ReadJqwUserList(first));
    ASSERT_EQ(form.Users().size(), 2u);

    // When the unit gives no list, the users are emptied but ListText still returns the text of
    // the earlier list.
    EXPECT_EQ(form.Reload(false, ""), Names({ "Cannot get JQW Users." }));
    EXPECT_TRUE(form.Users().empty());
    EXPECT_EQ(form.At(0), nullptr);
    EXPECT_EQ(form.ListText(), first);

    const Names broken = form.Reload(true, "[{");
    ASSERT_EQ(broken.size(), 1u);
    // rfind from position 0 matches only at the start, so this checks the message's prefix.
    EXPECT_EQ(broken[0].rfind("Cannot parse json data: ", 0), 0u);
    EXPECT_TRUE(form.Users().empty());
    EXPECT_EQ(form.ListText(), first);

    const std::string second = ListOf({ Named(5, "cyd") });
    // A good reload returns no messages and replaces both the users and the list text; TakenNames
    // then holds only the new names.
    EXPECT_TRUE(form.Reload(true, second).empty());
    ASSERT_NE(form.At(0), nullptr);
    EXPECT_EQ(form.At(0)->user.m_strUsername, "cyd");
    EXPECT_EQ(form.ListText(), second);
    EXPECT_EQ(form.TakenNames(), Names({ "cyd" }));
}

TEST(JqwUserForm, UsersReadInPartAreNeverSentBackAsAWhole)
{
    JqwUserForm form(ReadJqwUserList(R"([{"m_iUserID":4,"m_strUsername":"a","m_strPassword":7},{"m_strUsername":"b"},)"
        + Elements({ Named(6, "c") }) + "]"));
    ASSERT_EQ(form.Users().size(), 3u);
    struct Case {
        std::size_t position;
        JqwUserAction action;
        const char* problem;
    };
    // Partial users cannot be edited. The first user's id and name were read before its numeric
    // password failed, and it may be deleted. The second stops at its missing id, so nothing of it
    // was read and deletion is refused. The whole third user may be edited and deleted.
    const std::vector<Case> cases = {
        { 0, JqwUserAction::Edit, "The user was not read completely and cannot be changed." },
        { 0, JqwUserAction::Delete, "" },
        { 1, JqwUserAction::Edit, "The user was not read completely and cannot be changed." },
        { 1, JqwUserAction::Delete, "The user was not read completely and cannot be deleted." },
        { 2, JqwUserAction::Edit, "" },
        { 2, JqwUserAction::Delete, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_NE(form.At(c.position), nullptr);
        EXPECT_EQ(form.ChangeProblem(*form.At(c.position), c.action), c.problem);
    }
    // A position past the last user gives a null pointer rather than throwing.
    EXPECT_EQ(form.At(3), nullptr);
}

TEST(JqwUserForm, ImportAddsNewNamesAndStopsAtTheFirstRefusal)
{
    TempFolder folder;
    const auto path = folder.Path() / "users.json";
    const auto write = [&path](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    struct Case {
        const char* what;
        std::string file;
        int refuseAt; // the add call (from 0) the unit refuses; -1: none
        Names sent;
        Names messages;
        bool reload;
    };
    // Holds one partial user, "Ann" beside the existing "ann", "ann" itself, "new" twice and
    // "last", then text after the last bracket.
    const std::string mixed = R"([{"m_iUserID":1,"m_strUsername":"x"},)"
        + Elements({ Named(0, "Ann"), Named(0, "ann") }) + ","
        + Elements({ Named(0, "new"), Named(0, "new"), Named(0, "last") }) + "]\nnotes";
    // Names are compared with letter case here, so "Ann" is sent and "ann" is not. A name sent
    // earlier in the same import counts as taken, so the second "new" is held back. Taken names
    // share one message and skipped partial users are counted in another. A refused add stops the
    // import with "Import fail !" but still asks for a reload. A file without ']' imports nothing
    // and asks for no reload.
    const std::vector<Case> cases = {
        { "new, existing, twice and partial", mixed, -1, { "Ann", "new", "last" },
            { R"(User: "ann" "new"  already exists.)", "Incomplete user entries skipped: 1." }, true },
        { "refused", ListOf({ Named(0, "p"), Named(0, "q"), Named(0, "r") }), 1, { "p", "q" }, { "Import fail !" },
            true },
        { "all new", ListOf({ Named(0, "p") }), -1, { "p" }, { "Import successfully !" }, true },
        { "no bracket", "{}", -1, {}, { "File is not correct format" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.file);
        // The unit's list holds only "ann", so that is the one name taken before the import.
        JqwUserForm form(ReadJqwUserList(ListOf({ Named(1, "ann") })));
        Names sent;
        const auto report = form.Import(path, [&](const std::string& text) {
            JQWUserInfo user;
            EXPECT_TRUE(user.Import(Json::parse(text)));
            sent.push_back(user.m_strUsername);
            // sent.size() - 1 is the index of this call, so the add numbered refuseAt returns
            // false and every other add returns true.
            return static_cast<int>(sent.size()) - 1 != c.refuseAt;
        });
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(report.messages, c.messages);
        EXPECT_EQ(report.reload, c.reload);
    }

    JqwUserForm form(JqwUserList {});
    // A file that cannot be read gives a message naming its path and asks for no reload.
    const auto missing = form.Import(folder.Path() / "absent.json", [](const std::string&) { return true; });
    EXPECT_EQ(missing.messages, Names({ "Cannot read the file " + (folder.Path() / "absent.json").string() + "." }));
    EXPECT_FALSE(missing.reload);
}

TEST(JqwAddUserForm, ChecksInOrderAndBuildsTheUser)
{
    struct Case {
        const char* what;
        const char* name;
        const char* password;
        const char* confirm;
        const char* problem;
    };
    // The checks run in this order: name empty, name taken ignoring letter case, password empty,
    // then confirmation equal with letter case. An empty name is reported even though its
    // confirmation also differs.
    const std::vector<Case> cases = {
        { "empty name", "", "", "x", "Username is empty." },
        { "taken, letter case ignored", "ANN", "", "", "Username is exist." },
        { "empty password", "cyd", "", "", "PassWord is empty." },
        { "confirmation differs in case", "cyd", "Secret", "secret", "Confirm Password do not match." },
        { "valid", "cyd", "Secret", "Secret", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JqwAddUserForm form(Names { "ann", "bob" });
        EXPECT_FALSE(form.Editing());
        EXPECT_TRUE(form.active);
        EXPECT_FALSE(form.forceReceiverComment);
        form.username = c.name;
        form.password = c.password;
        form.confirm = c.confirm;
        JQWUserInfo record = Named(9, "untouched");
        EXPECT_EQ(form.Apply(record), c.problem);
        // A refused Apply leaves the record alone; an accepted one writes the name typed.
        EXPECT_EQ(record.m_strUsername, *c.problem ? "untouched" : c.name);
    }

    JqwAddUserForm add(Names {});
    add.username = "cyd";
    add.password = add.confirm = "pw2";
    add.active = false;
    JQWUserInfo added = Named(9, "old");
    added.m_vecPerCam = { 1 };
    ASSERT_EQ(add.Apply(added), "");
    // Adding replaces the whole record. The id becomes -1, the typed name, password and both flags
    // go in, and everything else, the camera list included, returns to its initial value.
    JQWUserInfo expected;
    expected.m_iUserID = -1;
    expected.m_strUsername = "cyd";
    expected.m_strPassword = "pw2";
    expected.m_iIsActive = 0;
    expected.m_iIsForceReceiverComment = 0;
    std::string got, want;
    // Comparing the exported texts covers every member, the permission lists and last-seen text
    // included.
    ASSERT_TRUE(added.ExportToString(got));
    ASSERT_TRUE(expected.ExportToString(want));
    EXPECT_EQ(got, want);
}

TEST(JqwAddUserForm, EditKeepsEverythingButPasswordAndFlags)
{
    JQWUserInfo user = Named(7, "ann");
    user.m_iIsActive = 2;
    user.m_iIsForceReceiverComment = 1;
    user.m_iMaxConn = 4;
    user.m_vecPerCam = { 3 };
    user.m_strLastTimeSeen = "now";
    JqwAddUserForm form(user);
    EXPECT_TRUE(form.Editing());
    EXPECT_EQ(std::string(form.Caption()) + "/" + form.AcceptCaption(), "Edit User/Update");
    EXPECT_EQ(form.username, "ann");
    EXPECT_EQ(form.confirm, "pw");
    // Anything but 1 is inactive, as the list shows it.
    EXPECT_FALSE(form.active);
    EXPECT_TRUE(form.forceReceiverComment);

    form.username = "renamed";
    form.password = form.confirm = "new";
    form.forceReceiverComment = false;
    // The record starts blank, and Apply fills it from the user being edited, not from what the
    // record held.
    JQWUserInfo record;
    ASSERT_EQ(form.Apply(record), "");
    // Only the password and the two flags change. The typed new name is not applied, and id, max
    // connections, cameras and last-seen text stay the user's.
    JQWUserInfo expected = user;
    expected.m_strPassword = "new";
    expected.m_iIsActive = 0;
    expected.m_iIsForceReceiverComment = 0;
    std::string got, want;
    ASSERT_TRUE(record.ExportToString(got));
    ASSERT_TRUE(expected.ExportToString(want));
    EXPECT_EQ(got, want);
}

using List = JqwPermissionsForm::List;
using Checks = std::vector<bool>;

TEST(JqwPermissionsForm, OpensWithTheUsersPermissionsTicked)
{
    const Names cameras = { "C1", "C2", "C3" };
    const Names alarms = { "Fire", "Flood" };
    JQWUserInfo all = Named(1, "a");
    JqwPermissionsForm everything(all, cameras, alarms);
    // Each list begins with "Select All" and then the names. An empty user list means everything,
    // so all items and Select All start ticked.
    EXPECT_EQ(everything.Items(List::Cameras), Names({ "Select All", "C1", "C2", "C3" }));
    EXPECT_EQ(everything.Checks(List::Cameras), Checks({ true, true, true, true }));
    EXPECT_EQ(everything.Checks(List::AlarmTypes), Checks({ true, true, true }));

    JQWUserInfo some = all;
    // Camera entries are positions in the name list, so 2 ticks the third camera while 9 and -1
    // match no item. Alarm types match names ignoring letter case, so "FLOOD" ticks Flood and
    // "Quake" ticks nothing.
    some.m_vecPerCam = { 2, 9, -1 };
    some.m_vecPerAlarmType = { "FLOOD", "Quake" };
    JqwPermissionsForm limited(some, cameras, alarms);
    EXPECT_EQ(limited.Checks(List::Cameras), Checks({ false, false, false, true }));
    EXPECT_EQ(limited.Checks(List::AlarmTypes), Checks({ false, false, true }));

    // Without names only "Select All" shows.
    JqwPermissionsForm bare(some, {}, {});
    EXPECT_EQ(bare.Items(List::Cameras), Names({ "Select All" }));
    // The user's limited alarm list leaves Select All unticked when there are no names to show.
    EXPECT_EQ(bare.Checks(List::AlarmTypes), Checks({ false }));
}

TEST(JqwPermissionsForm, SelectAllFollowsTheItems)
{
    JQWUserInfo user = Named(1, "a");
    user.m_vecPerCam = { 0 };
    JqwPermissionsForm form(user, { "C1", "C2" }, {});
    // Ticking the last unticked camera also ticks Select All.
    form.SetChecked(List::Cameras, 2, true);
    EXPECT_EQ(form.Checks(List::Cameras), Checks({ true, true, true }));
    // Unticking Select All unticks every item.
    form.SetChecked(List::Cameras, 0, false);
    EXPECT_EQ(form.Checks(List::Cameras), Checks({ false, false, false }));
    // Ticking one item while another stays unticked leaves Select All off.
    form.SetChecked(List::Cameras, 1, true);
    EXPECT_EQ(form.Checks(List::Cameras), Checks({ false, true, false }));
    // An index past the last item changes nothing.
    form.SetChecked(List::Cameras, 7, true);
    EXPECT_EQ(form.Checks(List::Cameras), Checks({ false, true, false }));
    // A list with no other item counts as all ticked.
    form.SetChecked(List::AlarmTypes, 0, false);
    EXPECT_EQ(form.Checks(List::AlarmTypes), Checks({ false }));
}

TEST(JqwPermissionsForm, UpdateKeepsEntriesNoItemShows)
{
    const Names cameras = { "C1", "C2", "C3" };
    const Names alarms = { "Fire", "Flood" };
    struct Case {
        const char* what;
        std::vector<int32_t> userCameras;
        Names userAlarms;
        std::vector<std::pair<std::size_t, bool>> cameraClicks;
        std::vector<std::pair<std::size_t, bool>> alarmClicks;
        const char* problem;
        std::vector<int32_t> sentCameras;
        Names sentAlarms;
    };
    // Untouched lists send empty lists, meaning all. Camera item n stands for camera n - 1, so
    // ticking items 3 and 1 sends 0 and 2. With nothing ticked and no hidden entries, Apply
    // refuses. Entries matching no shown item stay beside the ticked ones, and a matched alarm
    // type takes the shown spelling ("fire" becomes "Fire"). Ticking Select All sends empty lists
    // and drops the hidden entries.
    const std::vector<Case> cases = {
        { "all stays all", {}, {}, {}, {}, "", {}, {} },
        { "tick two", {}, {}, { { 0, false }, { 3, true }, { 1, true } }, { { 0, false }, { 2, true } }, "", { 0, 2 },
            { "Flood" } },
        { "none ticked", {}, {}, { { 0, false } }, {}, "Please select at least 1 camera.", {}, {} },
        { "no alert type", { 1 }, {}, {}, { { 0, false } }, "Please select at least 1 permission.", {}, {} },
        { "hidden entries stay", { 5, 1 }, { "quake", "fire" }, { { 3, true } }, {}, "", { 1, 2, 5 },
            { "Fire", "quake" } },
        { "hidden entries alone", { 5 }, { "quake" }, {}, {}, "", { 5 }, { "quake" } },
        { "select all drops them", { 5 }, { "quake" }, { { 0, true } }, { { 0, true } }, "", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JQWUserInfo user = Named(4, "a");
        user.m_iMaxConn = 3;
        user.m_vecPerCam = c.userCameras;
        user.m_vecPerAlarmType = c.userAlarms;
        JqwPermissionsForm form(user, cameras, alarms);
        for (const auto& [item, checked] : c.cameraClicks)
            form.SetChecked(List::Cameras, item, checked);
        for (const auto& [item, checked] : c.alarmClicks)
            form.SetChecked(List::AlarmTypes, item, checked);
        JQWUserInfo record = Named(0, "untouched");
        EXPECT_EQ(form.Apply(record), c.problem);
        // On a refusal the record must stay as it was.
        if (*c.problem) {
            EXPECT_EQ(record.m_strUsername, "untouched");
            continue;
        }
        EXPECT_EQ(record.m_vecPerCam, c.sentCameras);
        EXPECT_EQ(record.m_vecPerAlarmType, c.sentAlarms);
        // Apply starts from the user's own record, so its id and max connections come through.
        EXPECT_EQ(record.m_iUserID, 4);
        EXPECT_EQ(record.m_iMaxConn, 3);
    }
}

} // namespace
