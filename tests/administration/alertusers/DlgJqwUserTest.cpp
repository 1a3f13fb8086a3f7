// The users window with its add/edit and permission dialogs against the simulated unit, driven through
// their widgets.
#include "administration/alertusers/DlgJqwUser.h"
#include "administration/alertusers/AlertUsersDialogs.h"
#include "console/controls/CReportCtrlEx.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/PointerMoves.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Json = nlohmann::json;
using Kind = ScriptedUiServices::Kind;

// Builds a user's JSON through the same export the application uses, with the password "pw-" plus
// the name.
Json User(int32_t id, const std::string& name)
{
    JQWUserInfo user;
    user.m_iUserID = id;
    user.m_strUsername = name;
    user.m_strPassword = "pw-" + name;
    Json value;
    user.Export(value);
    return value;
}

// Read in binary so that line endings are compared exactly.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

void Shot(QWidget* widget, const QString& name)
{
    if (const char* shots = std::getenv("HALVORAN_SHOTS")) {
        std::filesystem::create_directories(std::string(shots) + "/alertusers");
        widget->grab().save(QString(shots) + "/alertusers/" + name + ".png");
    }
}

void Click(QWidget* dialog, const QString& button)
{
    Control<QAbstractButton>(dialog, button)->click();
}

void Type(QWidget* dialog, const QString& field, const QString& text)
{
    QLineEdit* edit = Control<QLineEdit>(dialog, field);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Runs act on the next modal dialog, which the caller's next step opens.
void OnNextModal(std::function<void(QDialog*)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = nullptr;
        (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000);
        ASSERT_NE(modal, nullptr);
        act(qobject_cast<QDialog*>(modal));
    });
}

class JqwUsersDialog : public ::testing::Test {
protected:
    // Points the application folder at a temporary folder, with a trailing slash. The export
    // chooser's default path is built from it.
    JqwUsersDialog() { g_strAppFolder = programFolder.Path().string() + "/"; }

    // Stores the array's JSON text as the unit's users record.
    void SetUnitUsers(const Json& users)
    {
        const std::string text = users.dump();
        unit.state.Context().records.Set(UnitSimRecord::JqwUsers, { text.begin(), text.end() });
    }
    Json UnitUsers()
    {
        // Waits until the unit has handled pending edits before reading its record.
        unit.unit.WaitUntilSettled(5000);
        const auto bytes = unit.state.Context().records.Get(UnitSimRecord::JqwUsers);
        return Json::parse(bytes.begin(), bytes.end());
    }
    std::vector<std::string> UnitNames()
    {
        std::vector<std::string> names;
        for (const Json& user : UnitUsers())
            names.push_back(user.value("m_strUsername", "?"));
        return names;
    }
    // The edit requests the unit received: their action and user.
    std::vector<std::pair<int, Json>> Edits(std::size_t expected = 0) const
    {
        std::vector<std::pair<int, Json>> edits;
        for (const SimRequest& request : unit.Requests(SimBoard::Main, kCmdEditJQWUserInfo, expected)) {
            const std::string text(request.bytes.begin(), request.bytes.end());
            const Json parsed = Json::parse(text.c_str(), nullptr, false);
            edits.emplace_back(parsed.value("iAction", -1), parsed.value("JQWUserInfo", Json()));
        }
        return edits;
    }
    // The users window on the users the unit holds now, as the centre settings dialog hands them over.
    std::unique_ptr<DlgJqwUser> Open(const UnitContext& context)
    {
        auto dialog = std::make_unique<DlgJqwUser>(context, ReadJqwUserList(UnitUsers().dump()));
        dialog->show();
        return dialog;
    }
    std::unique_ptr<DlgJqwUser> Open() { return Open(unit.Context()); }

    static CReportCtrlEx* List(QWidget* dialog) { return Control<CReportCtrlEx>(dialog, "Users"); }
    static QStringList Row(QWidget* dialog, int row)
    {
        QStringList cells;
        for (int column = 0; column < List(dialog)->GetColumnCount(); ++column)
            cells << List(dialog)->GetItemText(row, column);
        return cells;
    }
    static QStringList Column(QWidget* dialog, int column)
    {
        QStringList cells;
        for (int row = 0; row < List(dialog)->GetItemCount(); ++row)
            cells << List(dialog)->GetItemText(row, column);
        return cells;
    }
    // Clicks the row's name cell, as the user selects a row.
    static void SelectRow(QWidget* dialog, int row)
    {
        CReportCtrlEx* list = List(dialog);
        const QRect cell = list->visualRect(list->model()->index(row, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Returns -1 when no row shows the name.
    static int RowOf(QWidget* dialog, const QString& name) { return static_cast<int>(Column(dialog, 2).indexOf(name)); }

    TempFolder programFolder;
    UnitUnderTest unit;
    ScriptedUiServices ui;
};

// Two nested modals: the centre dialog opens the users window from its User button. The users
// window is checked and closed before the centre dialog is cancelled.
TEST_F(JqwUsersDialog, OpensFromTheCentreSettingsWithTheUnitsUsers)
{
    Json limited = User(4, "gate");
    // Inactive, a force-comment value of 2, and explicit camera and alert lists. These show as
    // "Inactive", "No" and comma-joined names, while the plain user shows "All".
    limited["m_iIsActive"] = 0;
    limited["m_iIsForceReceiverComment"] = 2;
    limited["Permission"] = { { "PerCam", { 0, 3 } }, { "PerAlarmType", { "Stolen Vehicle", "Amber Alert" } } };
    SetUnitUsers(Json::array({ User(1, "operator"), limited }));
    unit.state.Context().records.Set(UnitSimRecord::JqwCenterConfig, [] {
        const std::string text = "[JQWCenterConfig]\r\nm_iEnable=1\r\nm_iListenPort=4321\r\n";
        return std::vector<uint8_t>(text.begin(), text.end());
    }());
    DialogOpeners openers;
    RegisterAlertUsersDialogs(openers);
    QStringList title;
    std::vector<QStringList> rows;
    QStringList headings;
    OnNextModal([&](QDialog* centre) {
        OnNextModal([&](QDialog* users) {
            title << users->windowTitle();
            for (int row = 0; row < 2; ++row)
                rows.push_back(Row(users, row));
            for (int column = 0; column < kJqwUserColumns; ++column)
                headings << List(users)->model()->headerData(column, Qt::Horizontal).toString();
            // The "No" column stays hidden and empty, and no row starts selected.
            EXPECT_TRUE(List(users)->isColumnHidden(0));
            EXPECT_EQ(List(users)->GetFirstSelectedItem(), -1);
            EXPECT_LE(users->width(), 1280);
            EXPECT_LE(users->height(), 720);
            Shot(users, "DlgJqwUser");
            Click(users, "Close");
        });
        Click(centre, "User");
        Click(centre, "Cancel");
    });
    EXPECT_TRUE(openers.Open("DlgJqwCenterSetting", nullptr, unit.Context()));
    EXPECT_EQ(title, QStringList({ "Users" }));
    EXPECT_EQ(headings,
        QStringList({ "No", "UserID", "UserName", "Active/Inactive", "Force Receiver Comment", "Permission by Camera",
            "Permission by Alert Type" }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], QStringList({ "", "1", "operator", "Active", "Yes", "All", "All" }));
    EXPECT_EQ(rows[1],
        QStringList({ "", "4", "gate", "Inactive", "No", "Camera 0, Camera 3", "Stolen Vehicle, Amber Alert" }));
    // Neither dialog raised a message box.
    EXPECT_TRUE(ui.Calls().empty());
}

// The add dialog refuses a name that differs only in letter case, then a password mismatch, and
// stays open both times. The accepted user is sent as action 0 with id -1.
TEST_F(JqwUsersDialog, AddEditAndDeleteGoToTheUnitAndReload)
{
    auto dialog = Open();
    OnNextModal([](QDialog* add) {
        EXPECT_EQ(add->windowTitle(), "Add User");
        EXPECT_TRUE(Control<QRadioButton>(add, "Active")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(add, "Force Receiver Comment")->isChecked());
        // A listed name in other letter case is refused.
        Type(add, "Username", "OPERATOR");
        Type(add, "Password", "Secret");
        Type(add, "Comfirm Password", "secret");
        Click(add, "Create");
        Type(add, "Username", "ann");
        Click(add, "Create");
        EXPECT_TRUE(add->isVisible());
        Type(add, "Comfirm Password", "Secret");
        Click(add, "Force Receiver Comment");
        Shot(add, "DlgJqwAddUser");
        Click(add, "Create");
    });
    Click(dialog.get(), "Add");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList({ "Username is exist.", "Confirm Password do not match." }));
    auto edits = Edits(1);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first, 0);
    EXPECT_EQ(edits[0].second.value("m_iUserID", 0), -1);
    EXPECT_EQ(edits[0].second.value("m_strPassword", ""), "Secret");
    EXPECT_EQ(edits[0].second.value("m_iIsForceReceiverComment", 0), 1);
    // After the add, the list is reloaded from the unit and the selection is cleared.
    EXPECT_EQ(UnitNames(), std::vector<std::string>({ "operator", "ann" }));
    EXPECT_EQ(Column(dialog.get(), 2), QStringList({ "operator", "ann" }));
    EXPECT_EQ(List(dialog.get())->GetFirstSelectedItem(), -1);

    // The edit dialog locks the name and pre-fills the confirmation. The unit gave the new user id
    // 2, and the force-comment flag set at creation still shows "Yes".
    SelectRow(dialog.get(), RowOf(dialog.get(), "ann"));
    OnNextModal([](QDialog* edit) {
        EXPECT_EQ(edit->windowTitle(), "Edit User");
        EXPECT_FALSE(Control<QLineEdit>(edit, "Username")->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(edit, "Comfirm Password")->text(), "Secret");
        Type(edit, "Password", "Other");
        Type(edit, "Comfirm Password", "Other");
        Click(edit, "Inactive");
        Click(edit, "Update");
    });
    Click(dialog.get(), "Edit");
    EXPECT_EQ(UnitUsers().at(1).value("m_strPassword", ""), "Other");
    EXPECT_EQ(Row(dialog.get(), 1), QStringList({ "", "2", "ann", "Inactive", "Yes", "All", "All" }));

    SelectRow(dialog.get(), RowOf(dialog.get(), "ann"));
    // Delete sends action 2 naming the user. It raises no message, so only the two refusals from
    // the add remain.
    Click(dialog.get(), "Delete");
    EXPECT_EQ(UnitNames(), std::vector<std::string>({ "operator" }));
    EXPECT_EQ(Column(dialog.get(), 2), QStringList({ "operator" }));
    edits = Edits(3);
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[2].first, 2);
    EXPECT_EQ(edits[2].second.value("m_strUsername", ""), "ann");
    EXPECT_EQ(ui.Texts(Kind::Message).size(), 2u);
}

// Two users share id 5, so the edited row must be found by the row clicked, not by its id.
TEST_F(JqwUsersDialog, RowsActOnTheirOwnUserAfterSortingAndWithSharedIds)
{
    SetUnitUsers(Json::array({ User(5, "bob"), User(5, "amy"), User(7, "cyd") }));
    auto dialog = Open();
    // Sorted by name the rows no longer follow the list.
    List(dialog.get())->SortByColumn(2);
    const QStringList sorted = Column(dialog.get(), 2);
    ASSERT_NE(sorted, QStringList({ "bob", "amy", "cyd" }));
    QString edited;
    SelectRow(dialog.get(), RowOf(dialog.get(), "amy"));
    // This list selects on clicks only: the pointer passing over another row leaves the selection.
    CReportCtrlEx* list = List(dialog.get());
    MovePointerOver(*list, list->model()->index(RowOf(dialog.get(), "cyd"), 2));
    // The edit dialog is checked for the clicked name, not for the row the pointer last passed
    // over.
    OnNextModal([&edited](QDialog* edit) {
        edited = Control<QLineEdit>(edit, "Username")->text();
        Click(edit, "Cancel");
    });
    Click(dialog.get(), "Edit");
    EXPECT_EQ(edited, "amy");
    // Cancelled: the row is selected again and nothing was sent.
    EXPECT_EQ(List(dialog.get())->GetFirstSelectedItem(), RowOf(dialog.get(), "amy"));
    EXPECT_TRUE(Edits().empty());

    // The reselected row is what Delete acts on.
    Click(dialog.get(), "Delete");
    const auto edits = Edits(1);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].first, 2);
    EXPECT_EQ(edits[0].second.value("m_strUsername", ""), "amy");
}

// With no selection, Edit, Delete and Permissions each refuse. The click below the rows clears row
// 0's selection, so the later Edit refuses as well, making four messages.
TEST_F(JqwUsersDialog, NothingIsSentWithoutARowAnAcceptOrAHandle)
{
    auto dialog = Open();
    for (const char* button : { "Edit", "Delete", "Permissions" })
        Click(dialog.get(), button);
    // A click below the rows leaves none selected.
    SelectRow(dialog.get(), 0);
    QTest::mouseClick(
        List(dialog.get())->viewport(), Qt::LeftButton, {}, QPoint(20, List(dialog.get())->viewport()->height() - 5));
    Click(dialog.get(), "Edit");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList(4, "Please select at least 1 record."));

    // An empty name is refused before anything is sent.
    OnNextModal([](QDialog* add) {
        Click(add, "Create");
        Click(add, "Cancel");
    });
    Click(dialog.get(), "Add");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Username is empty.");
    // Cancelled choosers.
    Click(dialog.get(), "Import");
    Click(dialog.get(), "Export");
    EXPECT_EQ(ui.Texts(Kind::OpenFile).size(), 1u);
    EXPECT_EQ(ui.Calls().back().path, QString::fromStdString(g_strAppFolder) + "*.json");
    EXPECT_EQ(ui.Calls().back().extra, QStringList({ "Json Files (*.json)" }));

    // With no handle, every button raises nothing and sends nothing, even with a row selected.
    const std::size_t calls = ui.Calls().size();
    auto offline = Open(UnitContext {});
    SelectRow(offline.get(), 0);
    for (const char* button : { "Add", "Edit", "Delete", "Permissions", "Import", "Export", "Export Template" })
        Click(offline.get(), button);
    EXPECT_EQ(ui.Calls().size(), calls);
    EXPECT_TRUE(Edits().empty());
}

TEST_F(JqwUsersDialog, RefusalsAndPartlyReadUsers)
{
    // The second user has only an id and a name, so it is listed but marked as not fully read.
    SetUnitUsers(Json::array({ User(1, "operator"), Json { { "m_iUserID", 3 }, { "m_strUsername", "half" } } }));
    auto dialog = Open();
    ASSERT_EQ(Column(dialog.get(), 2), QStringList({ "operator", "half" }));
    SelectRow(dialog.get(), 1);
    Click(dialog.get(), "Edit");
    Click(dialog.get(), "Permissions");
    // Both Edit and Permissions refuse the partial user and leave it selected.
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList(2, "The user was not read completely and cannot be changed."));
    EXPECT_EQ(List(dialog.get())->GetFirstSelectedItem(), 1);

    // With edits refused, Delete and Add report failure and the selection stays. The unit's users
    // are unchanged.
    unit.unit.SetFault(SimBoard::Main, kCmdEditJQWUserInfo, SimFault::Refuse());
    SelectRow(dialog.get(), 0);
    Click(dialog.get(), "Delete");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Delete User fail !");
    EXPECT_EQ(List(dialog.get())->GetFirstSelectedItem(), 0);
    OnNextModal([](QDialog* add) {
        Type(add, "Username", "new");
        Type(add, "Password", "p");
        Type(add, "Comfirm Password", "p");
        Click(add, "Create");
    });
    Click(dialog.get(), "Add");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Add User fail !");
    EXPECT_EQ(UnitNames(), std::vector<std::string>({ "operator", "half" }));

    // A reload that fails says so; the rows stay, but no longer name a user.
    unit.unit.SetFault(SimBoard::Main, kCmdEditJQWUserInfo, SimFault {});
    unit.unit.SetFault(SimBoard::Main, kCmdGetListJQWUser, SimFault::Refuse());
    SelectRow(dialog.get(), 0);
    OnNextModal([](QDialog* edit) { Click(edit, "Update"); });
    Click(dialog.get(), "Edit");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Cannot get JQW Users.");
    EXPECT_EQ(Column(dialog.get(), 2), QStringList({ "operator", "half" }));
    const qsizetype messages = ui.Texts(Kind::Message).size();
    SelectRow(dialog.get(), 0);
    Click(dialog.get(), "Edit");
    Click(dialog.get(), "Delete");
    // After the failed reload, Edit and Delete neither message nor send. Only the refused delete,
    // the refused add and the update reached the unit.
    EXPECT_EQ(ui.Texts(Kind::Message).size(), messages);
    EXPECT_EQ(Edits(3).size(), 3u);
}

TEST_F(JqwUsersDialog, PermissionsTickTheUsersListsAndKeepWhatTheyCannotShow)
{
    Json hidden = User(2, "gate");
    // Camera 9 is not among the unit's cameras, and a null alert list reads as no restriction.
    hidden["Permission"] = { { "PerCam", { 1, 9 } }, { "PerAlarmType", nullptr } };
    SetUnitUsers(Json::array({ User(1, "operator"), hidden }));
    auto dialog = Open();

    SelectRow(dialog.get(), 0);
    OnNextModal([](QDialog* permissions) {
        EXPECT_EQ(permissions->windowTitle(), "Permission");
        // Item 0 is "Select All", and unticking it clears the four camera items. Item i stands for
        // camera i − 1.
        QListWidget* cameras = Control<QListWidget>(permissions, "Cameras");
        ASSERT_EQ(cameras->count(), 5);
        EXPECT_EQ(cameras->item(0)->text(), "Select All");
        EXPECT_EQ(cameras->item(4)->checkState(), Qt::Checked);
        cameras->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(cameras->item(4)->checkState(), Qt::Unchecked);
        // Update with no camera ticked is refused, and the dialog stays open for the next step.
        Click(permissions, "Update");
        cameras->item(2)->setCheckState(Qt::Checked);
        QListWidget* alarms = Control<QListWidget>(permissions, "Alert Types");
        alarms->item(0)->setCheckState(Qt::Unchecked);
        alarms->item(4)->setCheckState(Qt::Checked);
        Shot(permissions, "DlgJqwPermissions");
        Click(permissions, "Update");
    });
    Click(dialog.get(), "Permissions");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList({ "Please select at least 1 camera." }));
    // Ticking item 2 stores camera 1. Unticking all alert types and then ticking item 4 stores
    // only "Amber Alert".
    EXPECT_EQ(UnitUsers().at(0)["Permission"], Json::parse(R"({"PerCam":[1],"PerAlarmType":["Amber Alert"]})"));
    EXPECT_EQ(Row(dialog.get(), 0).mid(5), QStringList({ "Camera 1", "Amber Alert" }));

    // The stored camera 9 has no item but is kept. Ticking camera 2 then gives [1, 2, 9].
    SelectRow(dialog.get(), 1);
    OnNextModal([](QDialog* permissions) {
        QListWidget* cameras = Control<QListWidget>(permissions, "Cameras");
        EXPECT_EQ(cameras->item(2)->checkState(), Qt::Checked);
        cameras->item(3)->setCheckState(Qt::Checked);
        Click(permissions, "Update");
    });
    Click(dialog.get(), "Permissions");
    EXPECT_EQ(UnitUsers().at(1)["Permission"]["PerCam"], Json::parse("[1,2,9]"));
}

TEST_F(JqwUsersDialog, PermissionsNeedTheUnitsNames)
{
    // A camera name that is not a string makes the permission names unreadable. Opening reports
    // the parse error, and Permissions then refuses.
    const std::string bad = R"({"ArrayCamName":["Camera 1",2],"ArrayAlarmType":["Fire"]})";
    unit.state.Context().records.Set(UnitSimRecord::PermissionList, { bad.begin(), bad.end() });
    auto dialog = Open();
    ASSERT_EQ(ui.Texts(Kind::Message).size(), 1u);
    EXPECT_TRUE(ui.Texts(Kind::Message)[0].startsWith("Cannot parse json Camera data: "));
    SelectRow(dialog.get(), 0);
    Click(dialog.get(), "Permissions");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Cannot get the camera and alert type names.");

    // A refused fetch of the names gives the same refusal without a parse message, so three
    // messages in all and no edits.
    unit.unit.SetFault(SimBoard::Main, kCmdGetPermissionList, SimFault::Refuse());
    auto unnamed = Open();
    SelectRow(unnamed.get(), 0);
    Click(unnamed.get(), "Permissions");
    EXPECT_EQ(ui.Texts(Kind::Message).size(), 3u);
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Cannot get the camera and alert type names.");
    EXPECT_TRUE(Edits().empty());
}

TEST_F(JqwUsersDialog, ImportAddsNewNamesAndReportsTheRest)
{
    const auto file = unit.folder.Path() / "import.json";
    const Json users = Json::array({ User(0, "operator"), User(0, "Operator"), Json { { "m_strUsername", "x" } },
        User(0, "ann"), User(0, "ann") });
    // Text after the JSON array does not stop the import.
    std::ofstream(file, std::ios::binary) << users.dump(2) << "\r\nnotes: {draft";
    auto dialog = Open();
    ui.QueueChoice(QString::fromStdString(file.string()));
    Click(dialog.get(), "Import");
    // Names already on the unit or repeated in the file are reported, and incomplete entries are
    // counted. A name in other letter case, like "Operator", is imported, unlike in the add
    // dialog.
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList({ R"(User: "operator" "ann"  already exists.)", "Incomplete user entries skipped: 3." }));
    EXPECT_EQ(UnitNames(), std::vector<std::string>({ "operator", "Operator", "ann" }));
    EXPECT_EQ(Column(dialog.get(), 2), QStringList({ "operator", "Operator", "ann" }));

    // The first refusal ends the import.
    std::ofstream(file, std::ios::binary) << Json::array({ User(0, "p"), User(0, "q") }).dump();
    unit.unit.SetFault(SimBoard::Main, kCmdEditJQWUserInfo, SimFault::Refuse());
    ui.QueueChoice(QString::fromStdString(file.string()));
    Click(dialog.get(), "Import");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Import fail !");
    EXPECT_EQ(Edits(3).size(), 3u);

    // A JSON object instead of an array is a format error, and a missing file reports the path.
    // Neither sends an edit.
    std::ofstream(file, std::ios::binary) << "{\"no\":\"bracket\"}";
    ui.QueueChoice(QString::fromStdString(file.string()));
    Click(dialog.get(), "Import");
    ui.QueueChoice(QString::fromStdString((unit.folder.Path() / "absent.json").string()));
    Click(dialog.get(), "Import");
    EXPECT_EQ(ui.Texts(Kind::Message).mid(3),
        QStringList({ "File is not correct format",
            QString::fromStdString("Cannot read the file " + (unit.folder.Path() / "absent.json").string() + ".") }));
    EXPECT_EQ(Edits(3).size(), 3u);
}

// Export writes the unit's list text byte for byte, including the partial user and its unknown
// field.
TEST_F(JqwUsersDialog, ExportWritesTheListAndTheTemplateWithTheSuffixAskedAbout)
{
    SetUnitUsers(Json::array({ User(1, "operator"), Json { { "m_iUserID", 3 }, { "zKept", { 1, 2 } } } }));
    const std::string listText = UnitUsers().dump();
    auto dialog = Open();
    const auto folder = unit.folder.Path();
    const auto choose
        = [&](const std::string& name) { ui.QueueChoice(QString::fromStdString((folder / name).string())); };

    choose("users");
    Click(dialog.get(), "Export");
    EXPECT_EQ(ReadAll(folder / "users.json"), listText);

    // The suffix check is case-sensitive, so "sample.JSON" gets ".json" appended and no
    // "sample.JSON" file is written.
    choose("sample.JSON");
    Click(dialog.get(), "Export Template");
    EXPECT_EQ(ReadAll(folder / "sample.JSON.json"), JqwTemplateText("k!wiFr8t"));
    EXPECT_FALSE(std::filesystem::exists(folder / "sample.JSON"));

    // A name the suffix changed is asked about before it is replaced.
    choose("users");
    ui.QueueAnswer(UiServices::Answer::No);
    Click(dialog.get(), "Export Template");
    EXPECT_EQ(ReadAll(folder / "users.json"), listText);
    choose("users");
    ui.QueueAnswer(UiServices::Answer::Yes);
    Click(dialog.get(), "Export Template");
    EXPECT_EQ(ReadAll(folder / "users.json"), JqwTemplateText("k!wiFr8t"));
    EXPECT_EQ(ui.Texts(Kind::YesNo),
        QStringList(2,
            QString::fromStdString((folder / "users.json").string()) + " already exists.\nDo you want to replace it?"));
    // Typed with the suffix, the chooser's own question was the only one.
    choose("users.json");
    Click(dialog.get(), "Export");
    EXPECT_EQ(ui.Texts(Kind::YesNo).size(), 2u);

    // A path in a missing folder reports a write error.
    choose("missing/users.json");
    Click(dialog.get(), "Export");
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList(
            { QString::fromStdString("Cannot write the file " + (folder / "missing/users.json").string() + ".") }));
}

} // namespace
