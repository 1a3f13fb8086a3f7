/*
 * Exercises the maintenance dialogs against a simulated camera whose second board takes the lens
 * shading, light sensor, firmware and user parameter commands, while scripted UI services supply
 * file choices and answers and record messages. Tests open each dialog either directly or through
 * the registered openers and drive it by widget name. They then read back the requests the second
 * board received and the files the unit stored. GoneUnit gives a client whose unit has stopped, so
 * connection failures need no fault, and UnitContext{} gives no client at all. CameraRequests
 * waits for a count of requests before filtering them, so late requests are not missed.
 */
#include "settings/maintenance/MaintenanceDialogs.h"
#include "settings/maintenance/CDlgColorLensShading.h"
#include "settings/maintenance/CDlgLightSensorCommand.h"
#include "settings/maintenance/CDlgMyMsgBox.h"
#include "settings/maintenance/CDlgUpdateLineUpIni.h"
#include "settings/maintenance/CDlgUpgradeLightSensorFW.h"
#include "settings/maintenance/CDlgUserParamInitFile.h"

#include "sim/SimCommandIds.h"
#include "sim/UnitSimFolders.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;
using Icon = UiServices::Icon;
using namespace std::string_literals;

// Folder that receives a screenshot of each dialog; nothing in the tests reads the images back.
constexpr const char* kShots = "/work/shots/maintenance/";

// Height is fixed at 1. Width 2 with 9 grid values gives 2 × 1 × 4 = 8 against 9 and draws the
// grid-size warning, while width 1 with 4 values matches.
std::string Shading(const std::string& width, const std::string& grid)
{
    return "[Global]\r\nref_transform=3\r\ngrid_width=" + width + "\r\ngrid_height=1\r\ngrid=" + grid + "\r\n";
}

// Turns a request body or stored file into a string so it compares with literals, 0 bytes
// included.
std::string Bytes(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A client of a unit that has gone: every command fails to connect.
class GoneUnit {
public:
    // The unit lives only long enough to give its address and is then stopped, so the client
    // points at an address where no unit answers.
    GoneUnit()
    {
        SimUnit unit;
        std::string address = unit.Address();
        unit.Stop();
        m_hClient = zqvOmbrelixClient_Create(address.data(), 0);
    }
    // Copying is deleted, so the client is destroyed exactly once.
    ~GoneUnit() { zqvOmbrelixClient_Destroy(m_hClient); }
    GoneUnit(const GoneUnit&) = delete;
    GoneUnit& operator=(const GoneUnit&) = delete;

    // Only the client handle is set.
    UnitContext Context() const { return { m_hClient, "", 0 }; }

private:
    void* m_hClient = nullptr;
};

class MaintenanceDialogsTest : public testing::Test {
protected:
    // Registering in the fixture gives each test the same opener table.
    MaintenanceDialogsTest() { RegisterMaintenanceDialogs(openers); }

    template <class W> static W& Get(QWidget& dialog, const char* name) { return Child<W>(dialog, name); }

    // The requests of the second board, once count of them arrived.
    std::vector<SimRequest> CameraRequests(std::size_t count)
    {
        // Up to 5000 is waited for count requests before they are filtered.
        camera.unit.WaitForRequests(count, 5000);
        std::vector<SimRequest> requests;
        for (SimRequest& request : camera.unit.Requests()) {
            if (request.board == SimBoard::Second)
                requests.push_back(std::move(request));
        }
        return requests;
    }

    // The unit's user parameter text of a board, read back through the library.
    std::string CameraUserParams()
    {
        char* text = nullptr;
        int length = 0;
        // The board index 0 matches the parameter the dialogs send, checked later in the user
        // parameter test; a failed read gives "<failed>" rather than an empty text.
        if (!zqvOmbrelixClient_CtrlBrakmor_GetUserParamsIni(camera.Context().hClient, 0, text, length))
            return "<failed>";
        // Copied by the returned length, then the library's buffer is freed with the library's own
        // Free.
        std::string result(text, static_cast<std::size_t>(length));
        zqvOmbrelixClient_Free(text);
        return result;
    }
    void SetCameraUserParams(std::string text)
    {
        ASSERT_TRUE(zqvOmbrelixClient_CtrlBrakmor_WriteUserParamsIni(
            camera.Context().hClient, 0, text.data(), static_cast<int>(text.size())));
        // Waiting until settled and then clearing the log leaves only the requests the dialog
        // under test sends.
        camera.unit.WaitUntilSettled(5000);
        camera.unit.ClearRequests();
    }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    TempFolder folder;
    DialogOpeners openers;
};

TEST_F(MaintenanceDialogsTest, RegistersAnOpenerPerDialogThatNeedsAHandle)
{
    // These four openers take a unit handle; with an empty context each still opens without
    // raising a UI call or sending a command.
    for (const char* name :
        { "CDlgColorLensShading", "CDlgLightSensorCommand", "CDlgUpgradeLightSensorFW", "CDlgUserParamInitFile" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(openers.Has(name));
        EXPECT_TRUE(openers.Open(name, nullptr, UnitContext {}));
    }
    // The line-up editor is registered as a text editor, not as an opener.
    EXPECT_TRUE(openers.HasTextEditor("CDlgUpdateLineUpIni"));
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(camera.Commands().empty());
}

TEST_F(MaintenanceDialogsTest, LensShadingUploadsTheBytesThatWereChecked)
{
    const std::string checked = Shading("2", "1, 2, 3, 4, 5, 6, 7, 8, 9");
    TempFolder::WriteFile(folder / "shading.ini", checked);
    TempFolder::WriteFile(folder / "zero.ini", Shading("0", "1"));
    // One queued path per Choose click: the first file is accepted with a warning, the second is
    // refused.
    ui.QueueChoice(QString::fromStdString((folder / "shading.ini").string()));
    ui.QueueChoice(QString::fromStdString((folder / "zero.ini").string()));
    WhenModal<CDlgColorLensShading>([&](CDlgColorLensShading& dialog) {
        EXPECT_FALSE(Get<QPushButton>(dialog, "buttonUpload").isEnabled());
        EXPECT_EQ(Get<QLabel>(dialog, "valueGridSize").text(), "...");
        Get<QPushButton>(dialog, "buttonChoose").click();
        // Refused: the accepted file stays.
        Get<QPushButton>(dialog, "buttonChoose").click();
        EXPECT_EQ(Get<QLineEdit>(dialog, "editPath").text().toStdString(), (folder / "shading.ini").string());
        EXPECT_EQ(Get<QLabel>(dialog, "valueRefTransform").text(), "3");
        EXPECT_EQ(Get<QLabel>(dialog, "valueGridWidth").text(), "2");
        EXPECT_EQ(Get<QLabel>(dialog, "valueGridHeight").text(), "1");
        // Grid size counts the listed values, 9 here, not width × height.
        EXPECT_EQ(Get<QLabel>(dialog, "valueGridSize").text(), "9");
        EXPECT_TRUE(Get<QPushButton>(dialog, "buttonUpload").isEnabled());
        dialog.grab().save(QString(kShots) + "CDlgColorLensShading.png");
        // The file changes after the check; the checked bytes go to the unit.
        TempFolder::WriteFile(folder / "shading.ini", "changed");
        Get<QPushButton>(dialog, "buttonUpload").click();
    });
    EXPECT_TRUE(openers.Open("CDlgColorLensShading", nullptr, camera.Context()));

    std::vector<ScriptedUiServices::Call> messages;
    for (const auto& call : ui.Calls()) {
        if (call.kind == Kind::Message)
            messages.push_back(call);
    }
    // Three messages: the warning for the first file, the parse error for the zero-width file and
    // the upload success.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "Warning, grid size looks not right (width x height x 4).");
    EXPECT_EQ(messages[0].title, "Grid Size Warning");
    EXPECT_EQ(messages[0].icon, Icon::Warning);
    EXPECT_EQ(messages[1].text, "Cannot parse file\nPlease check the file format.");
    EXPECT_EQ(messages[1].title, "File Error");
    EXPECT_EQ(messages[1].icon, Icon::Error);
    EXPECT_EQ(messages[2].text, "Upload file successfully.");
    const auto requests = CameraRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, kCmdBrakmorWriteLenShadingFile);
    // The request parameter is the byte length of the checked text.
    EXPECT_EQ(requests[0].parameter, static_cast<int32_t>(checked.size()));
    const auto stored = camera.Files().Load(UnitSimFolders::kCamera, UnitSimFolders::kLensShading);
    ASSERT_TRUE(stored.has_value());
    // The unit holds the checked bytes, not the "changed" text written afterwards.
    EXPECT_EQ(Bytes(*stored), checked);
}

TEST_F(MaintenanceDialogsTest, LensShadingSendsNothingWithoutAnAcceptedFileAndReportsAFailedUpload)
{
    TempFolder::WriteFile(folder / "shading.ini", Shading("1", "1,2,3,4"));
    {
        // A second choice cancelled: nothing can be uploaded.
        CDlgColorLensShading dialog;
        ui.QueueChoice(QString::fromStdString((folder / "shading.ini").string()));
        Get<QPushButton>(dialog, "buttonChoose").click();
        EXPECT_TRUE(Get<QPushButton>(dialog, "buttonUpload").isEnabled());
        // No path is queued for this click, so the accepted file is dropped and upload is
        // disabled.
        Get<QPushButton>(dialog, "buttonChoose").click();
        EXPECT_FALSE(Get<QPushButton>(dialog, "buttonUpload").isEnabled());
    }
    WhenModal<CDlgColorLensShading>(
        [](CDlgColorLensShading& dialog) { Get<QPushButton>(dialog, "buttonCancel").click(); });
    // Cancel through the opener sends nothing.
    openers.Open("CDlgColorLensShading", nullptr, camera.Context());
    EXPECT_TRUE(camera.Commands().empty());

    GoneUnit gone;
    ui.QueueChoice(QString::fromStdString((folder / "shading.ini").string()));
    WhenModal<CDlgColorLensShading>([](CDlgColorLensShading& dialog) {
        Get<QPushButton>(dialog, "buttonChoose").click();
        Get<QPushButton>(dialog, "buttonUpload").click();
    });
    // With no unit answering, the upload fails with a single message.
    openers.Open("CDlgColorLensShading", nullptr, gone.Context());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Cannot send file." });
}

// A file that cannot be opened: an error box with OK and Cancel, and whatever the answer the earlier file stays.
TEST_F(MaintenanceDialogsTest, LensShadingUnreadableFileAsksOkOrCancelAndKeepsTheEarlierFile)
{
    TempFolder::WriteFile(folder / "shading.ini", Shading("1", "1,2,3,4"));
    TempFolder::WriteFile(folder / "empty.ini", "");
    CDlgColorLensShading dialog;
    ui.QueueChoice(QString::fromStdString((folder / "shading.ini").string()));
    Get<QPushButton>(dialog, "buttonChoose").click();
    // Whatever the answer, the unreadable file is refused and the earlier path and upload state
    // stay.
    for (const UiServices::Answer answer : { UiServices::Answer::Ok, UiServices::Answer::Cancel }) {
        ui.QueueChoice(QString::fromStdString((folder / "empty.ini").string()));
        ui.QueueAnswer(answer);
        Get<QPushButton>(dialog, "buttonChoose").click();
        EXPECT_EQ(Get<QLineEdit>(dialog, "editPath").text().toStdString(), (folder / "shading.ini").string());
        EXPECT_TRUE(Get<QPushButton>(dialog, "buttonUpload").isEnabled());
    }
    // The error question offers OK and Cancel with OK preselected, asked once per attempt.
    const UiServices::Question unableToOpen { .text = "Unable to open file.",
        .title = "File Error",
        .buttons = UiServices::Buttons::OkCancel,
        .preselected = UiServices::Answer::Ok,
        .icon = Icon::Error,
        .untitled = false };
    EXPECT_EQ(ui.Questions(), (std::vector<UiServices::Question> { unableToOpen, unableToOpen }));
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(MaintenanceDialogsTest, LightSensorConsoleListsEachAnswerAndKeepsAFailedCommand)
{
    CDlgLightSensorCommand dialog(camera.Context());
    // Shown so key clicks reach the widgets and visibility can be checked later.
    dialog.show();
    auto& edit = Get<QLineEdit>(dialog, "editCommand");
    auto& list = Get<QListWidget>(dialog, "listResponse");
    edit.setText("get lux");
    Get<QPushButton>(dialog, "buttonSend").click();
    edit.setText("get mode");
    // Return in the edit sends just like the button.
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(list.count(), 2);
    // Each line reads as the command, then "Response:" and the unit's reply.
    EXPECT_EQ(list.item(0)->text(), "get lux Response:OK get lux");
    EXPECT_EQ(list.item(1)->text(), "get mode Response:OK get mode");
    // The newest answer is selected and the edit is cleared after a successful send.
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(edit.text().isEmpty());
    dialog.grab().save(QString(kShots) + "CDlgLightSensorCommand.png");

    // Enter elsewhere and an empty command send nothing, and Enter never closes the console.
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    // A command with a line break is refused with a message and never sent.
    edit.setText("get\nlux");
    Get<QPushButton>(dialog, "buttonSend").click();
    camera.unit.SetFault(SimBoard::Second, kCmdBrakmorQueryM0, SimFault::Refuse());
    edit.setText("get lux");
    Get<QPushButton>(dialog, "buttonSend").click();
    // A refused command stays in the edit so it can be sent again.
    EXPECT_EQ(edit.text(), "get lux");
    Get<QPushButton>(dialog, "buttonResetConnection").click();
    GoneUnit gone;
    CDlgLightSensorCommand unreachable(gone.Context());
    // Reset fails on the gone unit with a message; the first console's list keeps its two lines.
    Get<QPushButton>(unreachable, "buttonResetConnection").click();
    EXPECT_EQ(list.count(), 2);
    Get<QPushButton>(dialog, "buttonClear").click();
    EXPECT_EQ(list.count(), 0);

    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "The command cannot hold a line break.", "Cannot send command", "Cannot reset conection" }));
    // Four requests: two queries that succeeded, the refused query and the reset. The line-break
    // command and the empty Enter sent none.
    const auto requests = CameraRequests(4);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].command, kCmdBrakmorQueryM0);
    // The query body is a Data section whose Request line holds the command.
    EXPECT_EQ(Bytes(requests[0].bytes), "[Data]\r\nRequest=get lux\r\n");
    EXPECT_EQ(requests[1].command, kCmdBrakmorQueryM0);
    EXPECT_EQ(requests[2].command, kCmdBrakmorQueryM0);
    EXPECT_EQ(requests[3].command, kCmdBrakmorRefreshM0Connect);

    CDlgLightSensorCommand unconnected(UnitContext {});
    Get<QLineEdit>(unconnected, "editCommand").setText("get lux");
    Get<QPushButton>(unconnected, "buttonSend").click();
    Get<QPushButton>(unconnected, "buttonResetConnection").click();
    // With no client, send and reset add no request, so the count stays four.
    EXPECT_EQ(CameraRequests(4).size(), 4u);
}

TEST_F(MaintenanceDialogsTest, FirmwareUpgradeShowsTheControllersReportLineByLine)
{
    TempFolder::WriteFile(folder / "m0.bin", "FIRMWARE");
    ui.QueueChoice(QString::fromStdString((folder / "m0.bin").string()));
    QStringList reportLines;
    QString reportTitle;
    bool upgraded = false;
    WhenModal<CDlgUpgradeLightSensorFW>([&](CDlgUpgradeLightSensorFW& dialog) {
        // The port starts as ttyACM0.
        EXPECT_EQ(Get<QLineEdit>(dialog, "editPort").text(), "ttyACM0");
        Get<QPushButton>(dialog, "buttonChoose").click();
        dialog.grab().save(QString(kShots) + "CDlgUpgradeLightSensorFW.png");
        // Registered before Upgrade is clicked, since the report box opens modally inside that
        // click.
        WhenModal<CDlgMyMsgBox>([&](CDlgMyMsgBox& box) {
            reportTitle = box.windowTitle();
            reportLines = Get<QPlainTextEdit>(box, "editBody").toPlainText().split('\n');
            box.grab().save(QString(kShots) + "CDlgMyMsgBox.png");
            Get<QPushButton>(box, "buttonOk").click();
        });
        Get<QPushButton>(dialog, "buttonUpgrade").click();
        upgraded = dialog.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(openers.Open("CDlgUpgradeLightSensorFW", nullptr, camera.Context()));
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(reportTitle, "Upgrade FW M0");
    EXPECT_EQ(reportLines,
        (QStringList { "Finish Upgrade FW for M0", QString(45, '-'), "Port ttyACM0", "Firmware of 8 bytes written",
            "Upgrade done" }));
    const auto requests = CameraRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, kCmdBrakmorUpgradeLightSensorFW);
    // "FIRMWARE" is 8 bytes, so after the Data section comes the length 08 00 00 00, least
    // significant byte first, then the file bytes.
    EXPECT_EQ(Bytes(requests[0].bytes), "[Data]\r\nport=ttyACM0\r\n\x08\0\0\0FIRMWARE"s);
}

TEST_F(MaintenanceDialogsTest, FailedFirmwareUpgradeStaysOpenWithUpgradeEnabled)
{
    TempFolder::WriteFile(folder / "m0.bin", "FIRMWARE");
    CDlgUpgradeLightSensorFW dialog(camera.Context(), "ttyACM0");
    auto& port = Get<QLineEdit>(dialog, "editPort");
    auto& firmware = Get<QLineEdit>(dialog, "editFirmwareFile");
    auto& upgrade = Get<QPushButton>(dialog, "buttonUpgrade");
    upgrade.click(); // no firmware file
    firmware.setText(QString::fromStdString((folder / "missing.bin").string()));
    upgrade.click(); // refused by the library before it connects
    firmware.setText(QString::fromStdString((folder / "m0.bin").string()));
    port.clear();
    // An empty port is refused with a message before anything is sent.
    upgrade.click();
    port.setText("ttyS9");
    camera.unit.SetFault(SimBoard::Second, kCmdBrakmorUpgradeLightSensorFW, SimFault::Refuse());
    // Only this last attempt reaches the unit, which refuses it; the dialog stays open with
    // Upgrade enabled.
    upgrade.click();
    EXPECT_TRUE(upgrade.isEnabled());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Please choose the firmware file.", "Error: Cannot upgrade FW", "Please enter the port.",
            "Error: Cannot upgrade FW" }));
    const auto requests = CameraRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    // The single request carries the port typed last.
    EXPECT_EQ(Bytes(requests[0].bytes).substr(0, 20), "[Data]\r\nport=ttyS9\r\n");
}

TEST_F(MaintenanceDialogsTest, UserParamsSaveOnlyAChangeAndKeepEveryOtherByte)
{
    // The literal is split so the hex escape ends before "b" and does not take it as another hex
    // digit.
    SetCameraUserParams("; board\r\n[UserParams]\r\nIRFramerate=30\r\nName=a\xc2\xa0"
                        "b\r\n");
    CDlgUserParamInitFile dialog(camera.Context());
    auto& text = Get<QPlainTextEdit>(dialog, "editText");
    auto& save = Get<QPushButton>(dialog, "buttonSave");
    EXPECT_TRUE(text.toPlainText().contains("\nIRFramerate=30\n"));
    // Save stays disabled until the text changes.
    EXPECT_FALSE(save.isEnabled());
    dialog.grab().save(QString(kShots) + "CDlgUserParamInitFile.png");

    QTextCursor found = text.document()->find("=30");
    ASSERT_FALSE(found.isNull());
    // Replacing "=30" with "=25" is the only edit.
    found.insertText("=25");
    EXPECT_TRUE(save.isEnabled());
    save.click();
    EXPECT_FALSE(save.isEnabled());
    // The comment line, the multi-byte name and the CRLF endings all come back unchanged; only the
    // edited value differs.
    EXPECT_EQ(CameraUserParams(),
        "; board\r\n[UserParams]\r\nIRFramerate=25\r\nName=a\xc2\xa0"
        "b\r\n");

    const auto requests = CameraRequests(3);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].command, kCmdBrakmorGetUserParamsIni);
    EXPECT_EQ(requests[0].parameter, 0);
    EXPECT_EQ(requests[1].command, kCmdBrakmorWriteUserParamsIni);
    // Both the get and the write address board index 0.
    EXPECT_EQ(requests[1].parameter, 0);

    // The unit has gone: the write fails and a retry needs another change.
    camera.unit.Stop();
    text.appendPlainText("X=1");
    save.click();
    // A failed write disables Save as well, so a retry needs another change.
    EXPECT_FALSE(save.isEnabled());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Fail to WRITE file." });
}

TEST_F(MaintenanceDialogsTest, UserParamsThatCannotBeEditedAreNotWritten)
{
    SetCameraUserParams("[UserParams]\r\nName=\xe9\r\n");
    {
        CDlgUserParamInitFile dialog(camera.Context());
        // Text that is not UTF-8 leaves the editor empty and read-only, and Save disabled.
        EXPECT_TRUE(Get<QPlainTextEdit>(dialog, "editText").toPlainText().isEmpty());
        EXPECT_TRUE(Get<QPlainTextEdit>(dialog, "editText").isReadOnly());
        EXPECT_FALSE(Get<QPushButton>(dialog, "buttonSave").isEnabled());
    }
    camera.unit.SetFault(SimBoard::Second, kCmdBrakmorGetUserParamsIni, SimFault::Refuse());
    {
        CDlgUserParamInitFile dialog(camera.Context());
        Get<QPlainTextEdit>(dialog, "editText").setPlainText("[UserParams]\n");
        // After a failed get, typing does not enable Save, so nothing can be written.
        EXPECT_FALSE(Get<QPushButton>(dialog, "buttonSave").isEnabled());
    }
    // With no client the dialog raises no message and sends nothing; the two messages come from
    // the dialogs above.
    CDlgUserParamInitFile unconnected(UnitContext {});
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "The parameter text holds bytes that are not UTF-8 text; it cannot be edited here.",
            "Fail to GET file." }));
    // One get per dialog that had a client.
    EXPECT_EQ(camera.Commands(2), (std::vector<int32_t> { kCmdBrakmorGetUserParamsIni, kCmdBrakmorGetUserParamsIni }));
}

TEST_F(MaintenanceDialogsTest, LineUpEditorGivesBackTheBytesOnOkOnly)
{
    const std::string text = "[UserParams]\r\nEngineFramerate=10\r\n";
    // An empty replacement leaves the editor text as shown, so OK then returns the original bytes.
    const auto edit = [&](const QString& replacement, const char* button) {
        WhenModal<CDlgUpdateLineUpIni>([=](CDlgUpdateLineUpIni& dialog) {
            auto& editor = Get<QPlainTextEdit>(dialog, "editText");
            EXPECT_EQ(editor.toPlainText(), "[UserParams]\nEngineFramerate=10\n");
            if (!replacement.isEmpty())
                editor.setPlainText(replacement);
            dialog.grab().save(QString(kShots) + "CDlgUpdateLineUpIni.png");
            Get<QPushButton>(dialog, button).click();
        });
        return openers.EditText("CDlgUpdateLineUpIni", nullptr, text);
    };
    // Close gives nullopt even after the text was changed.
    EXPECT_EQ(edit("[UserParams]\nEngineFramerate=5\n", "buttonClose"), std::nullopt);
    EXPECT_EQ(edit("", "buttonOk"), text);
    // The edited text comes back with CRLF restored.
    EXPECT_EQ(edit("[UserParams]\nEngineFramerate=5\n", "buttonOk"), "[UserParams]\r\nEngineFramerate=5\r\n");

    // Bytes that are not UTF-8 are refused before the editor shows.
    EXPECT_EQ(openers.EditText("CDlgUpdateLineUpIni", nullptr, "[UserParams]\r\nName=\xe9\r\n"), std::nullopt);
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList { "The parameter text holds bytes that are not UTF-8 text; it cannot be edited here." });
    // The line-up editor only returns text; it never talks to the unit.
    EXPECT_TRUE(camera.Commands().empty());
}

} // namespace
