/*
 * Drives the Qt video-source dialog against a simulated camera unit. Each test seeds the unit's
 * record through the client API and opens CDlgChangeSourceVideo with the unit context and a
 * VideoLists.ini written to a temp folder. It then edits widgets found by object name, clicks
 * Save, and checks the commands the unit received and the text of the last request.
 * ScriptedUiServices records message boxes, so refusals can be checked without a user. A set
 * command goes out only when the edited record differs from the fetched one.
 */
#include "settings/videosource/CDlgChangeSourceVideo.h"
#include "settings/videosource/VideoSourceDialogs.h"

#include "sim/SimCommandIds.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kind = ScriptedUiServices::Kind;

// Day.ini has a count of 2, so its videos come from the numbered sections Day01 and Day02. Night
// has no count, so its single video comes from the base [Night] section.
constexpr const char* kVideoLists = "[ProfileList]\r\nArrayProfile=Day,Night\r\nDay.ini=2\r\n"
                                    "[Day01]\r\nName=Morning\r\n[Day02]\r\nName=Noon\r\n[Night]\r\nName=Dark\r\n";

class ChangeSourceVideoTest : public testing::Test {
protected:
    // The list file is written before any test opens the dialog, which reads it on construction.
    ChangeSourceVideoTest() { TempFolder::WriteFile(m_folder / "VideoLists.ini", kVideoLists); }

    // The unit's record: the simulated unit's own with these changes.
    void SetUnitRecord(void (*change)(tagVideoSource&))
    {
        // The Get call fills the record with the unit's current values, so change only needs to
        // touch the fields a test cares about.
        tagVideoSource record {};
        ASSERT_TRUE(zqvOmbrelixClient_CtrlGetVideoSource(camera.Context().hClient, record, 0));
        change(record);
        ASSERT_TRUE(zqvOmbrelixClient_CtrlSetVideoSource(camera.Context().hClient, record));
        // Clearing after the unit settles means later command checks see only what the dialog
        // sends.
        camera.unit.WaitUntilSettled(5000);
        camera.unit.ClearRequests();
    }
    // Each Open builds a new dialog, and each one fetches the record again. That is why a second
    // Open adds a second kCmdGetVideoSource.
    void Open() { dialog = std::make_unique<CDlgChangeSourceVideo>(camera.Context(), m_folder / "VideoLists.ini"); }
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    void Save() { Get<QPushButton>("buttonSaveChange").click(); }
    // Collects every entry of the named combo box in order, for whole-list comparisons.
    QStringList Items(const char* combo)
    {
        QStringList items;
        for (int i = 0; i < Get<QComboBox>(combo).count(); ++i)
            items << Get<QComboBox>(combo).itemText(i);
        return items;
    }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    std::unique_ptr<CDlgChangeSourceVideo> dialog;

private:
    // The folder lives as long as the fixture, so the list file still exists when a later Open
    // reads it.
    TempFolder m_folder;
};

TEST_F(ChangeSourceVideoTest, UnchangedRecordSendsNothingAndAnEditIsSent)
{
    SetUnitRecord([](tagVideoSource& r) {
        r.iEnable = 1;
        r.iSourceType = 6;
        std::strcpy(r.sIPAddress, "rtsp://10.1.1.9/stream");
    });
    Open();
    EXPECT_EQ(Get<QComboBox>("comboSourceType").currentText(), "RTSP Stream");
    EXPECT_EQ(Get<QLineEdit>("editAddress").text(), "rtsp://10.1.1.9/stream");
    EXPECT_EQ(Get<QLineEdit>("editPort").text(), "80");
    EXPECT_EQ(Get<QComboBox>("comboInOut").currentText(), "Front car is in");
    EXPECT_TRUE(Get<QCheckBox>("checkEnable").isChecked());
    EXPECT_FALSE(Get<QComboBox>("comboProfile").isEnabled());
    dialog->grab().save("/work/shots/videosource/CDlgChangeSourceVideo.png");
    // Saving a record that was not changed sends nothing beyond the initial Get, yet the dialog is
    // still accepted.
    Save();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> { kCmdGetVideoSource });

    Open();
    // The port is read from its leading digits, so "8554xyz" is sent as iPort=8554.
    Get<QLineEdit>("editPort").setText("8554xyz");
    Get<QComboBox>("comboInOut").setCurrentIndex(1);
    Save();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(camera.Commands(), (std::vector<int32_t> { kCmdGetVideoSource, kCmdGetVideoSource, kCmdSetVideoSource }));
    const std::string sent = camera.LastRequestText();
    for (const char* line : { "iPort=8554\r\n", "iInOutConfig=1\r\n", "iSourceType=6\r\n", "iCameraID=0\r\n",
             "sIPAddress=rtsp://10.1.1.9/stream\r\n" })
        EXPECT_NE(sent.find(line), std::string::npos) << line << " in " << sent;
    // A valid edit raises no message box of any kind.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(ChangeSourceVideoTest, UnlistedSourceTypeIsSavedAsNone)
{
    // Type 3 has no entry in the box, so nothing is selected. Saving sends type 0, and because 0
    // differs from 3, a set request goes out.
    Open(); // the simulated unit reports type 3
    EXPECT_EQ(Get<QComboBox>("comboSourceType").currentIndex(), -1);
    Save();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_NE(camera.LastRequestText().find("iSourceType=0\r\n"), std::string::npos);
}

TEST_F(ChangeSourceVideoTest, ProfilesComeFromVideoListsAndMatchIgnoringCase)
{
    SetUnitRecord([](tagVideoSource& r) {
        r.iEnable = 1;
        r.iSourceType = 2;
        std::strcpy(r.sProfileName, "NIGHT.INI");
        std::strcpy(r.sVideoName, "Dark");
    });
    Open();
    // The record's "NIGHT.INI" matches the listed "Night.ini" ignoring case and selects item 1,
    // while the edit text keeps the record's own spelling.
    EXPECT_EQ(Items("comboProfile"), (QStringList { "Day.ini", "Night.ini" }));
    EXPECT_EQ(Get<QComboBox>("comboProfile").currentIndex(), 1);
    EXPECT_EQ(Get<QComboBox>("comboProfile").currentText(), "NIGHT.INI");
    EXPECT_EQ(Items("comboVideo"), QStringList { "Dark" });
    EXPECT_TRUE(Get<QComboBox>("comboVideo").isEnabled());
    // Choosing another profile offers its videos.
    Get<QComboBox>("comboProfile").setCurrentIndex(0);
    EXPECT_EQ(Items("comboVideo"), (QStringList { "Morning", "Noon" }));
    Get<QComboBox>("comboVideo").setCurrentIndex(1);
    Save();
    const std::string sent = camera.LastRequestText();
    EXPECT_NE(sent.find("sProfileName=Day.ini\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("sVideoName=Noon\r\n"), std::string::npos) << sent;

    // Only the profile changes here, so the record still holds Noon from the earlier save. The
    // unlisted profile leaves no selection but keeps its text, and the video box offers Day.ini's
    // videos.
    SetUnitRecord([](tagVideoSource& r) { std::strcpy(r.sProfileName, "dusk.ini"); });
    Open();
    EXPECT_EQ(Get<QComboBox>("comboProfile").currentIndex(), -1);
    EXPECT_EQ(Get<QComboBox>("comboProfile").currentText(), "dusk.ini");
    EXPECT_EQ(Items("comboVideo"), (QStringList { "Morning", "Noon" }));
    EXPECT_EQ(Get<QComboBox>("comboVideo").currentText(), "Noon");
}

TEST_F(ChangeSourceVideoTest, EnablingRules)
{
    SetUnitRecord([](tagVideoSource& r) {
        r.iEnable = 1;
        r.iSourceType = 2;
    });
    Open();
    EXPECT_TRUE(Get<QComboBox>("comboProfile").isEnabled());
    // Index 2 is RTSP Stream, which disables both profile boxes. Index 0 enables them again.
    Get<QComboBox>("comboSourceType").setCurrentIndex(2); // RTSP Stream
    EXPECT_FALSE(Get<QComboBox>("comboProfile").isEnabled());
    EXPECT_FALSE(Get<QComboBox>("comboVideo").isEnabled());
    Get<QComboBox>("comboSourceType").setCurrentIndex(0);
    EXPECT_TRUE(Get<QComboBox>("comboVideo").isEnabled());
    // Unchecking Enable disables the connection fields, while the camera name and the profile
    // boxes keep their state.
    Get<QCheckBox>("checkEnable").click();
    for (const char* field :
        { "comboSourceType", "editAddress", "editPort", "editUserName", "editPassword", "comboInOut" })
        EXPECT_FALSE(Get<QWidget>(field).isEnabled()) << field;
    EXPECT_TRUE(Get<QLineEdit>("editCameraName").isEnabled());
    // A click on Enable leaves the profile boxes as they were.
    EXPECT_TRUE(Get<QComboBox>("comboProfile").isEnabled());
    Get<QCheckBox>("checkEnable").click();
    EXPECT_TRUE(Get<QLineEdit>("editAddress").isEnabled());
}

TEST_F(ChangeSourceVideoTest, MissingFieldsKeepTheDialogOpenAndSendNothing)
{
    SetUnitRecord([](tagVideoSource& r) {
        r.iEnable = 1;
        r.iSourceType = 2;
        std::strcpy(r.sProfileName, "Day.ini");
    });
    // Each Save stops at the first failing field and shows one message, so the message order below
    // records the order of the checks.
    Open();
    Get<QLineEdit>("editAddress").clear();
    Save();
    Get<QLineEdit>("editAddress").setText("10.0.0.1");
    Get<QLineEdit>("editPort").clear();
    Save();
    Get<QLineEdit>("editPort").setText("80");
    Get<QLineEdit>("editCameraName").clear();
    Save();
    Get<QLineEdit>("editCameraName").setText("Gate");
    Save(); // no video
    Get<QComboBox>("comboProfile").setEditText("");
    Save();
    // A user name of 64 bytes is over its limit of 63.
    Get<QLineEdit>("editUserName").setText(QString(64, 'u'));
    Get<QComboBox>("comboProfile").setEditText("Day.ini");
    Get<QComboBox>("comboVideo").setEditText("Noon");
    Save();
    // No refusal accepts the dialog, and no set request is sent.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Please enter address for camera 1.", "Please enter port for camera 1.",
            "Please enter name for camera 1.", "Please enter video file for cam 1.", "Please enter profile for cam 1.",
            "UserName is too long: at most 63 bytes." }));
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> { kCmdGetVideoSource });
}

TEST_F(ChangeSourceVideoTest, TextsThatAreNotUtf8GoBackByteForByte)
{
    SetUnitRecord([](tagVideoSource& r) {
        r.iSourceType = 8;
        std::strcpy(r.sCameraName, "Caf\xE9 \xFF");
        std::strcpy(r.sPassword, "p\x80w");
    });
    // Saving without edits sends nothing, which shows these bytes come back from the widgets
    // unchanged.
    Open();
    Save();
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> { kCmdGetVideoSource });

    Open();
    // Changing the port forces a send, and the text fields then go out byte for byte.
    Get<QLineEdit>("editPort").setText("81");
    Save();
    const std::string sent = camera.LastRequestText();
    EXPECT_NE(sent.find("sCameraName=Caf\xE9 \xFF\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("sPassword=p\x80w\r\n"), std::string::npos) << sent;
}

TEST_F(ChangeSourceVideoTest, FailedSendIsReportedAndTheDialogCloses)
{
    Open();
    // With the main board refusing requests, the save is reported as an error message but the
    // dialog is still accepted.
    camera.unit.SetRefused(SimBoard::Main, true);
    Get<QLineEdit>("editCameraName").setText("Lane 2");
    Save();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "ERROR: Changing the video source for Cam 1 was unsuccessful." });
}

TEST_F(ChangeSourceVideoTest, OpenerNeedsAHandle)
{
    DialogOpeners openers;
    RegisterVideoSourceDialogs(openers);
    // This call has no handle. The single Get at the end shows that only the call with
    // camera.Context() fetched a record.
    EXPECT_TRUE(openers.Open("CDlgChangeSourceVideo", nullptr, UnitContext {}));
    // The modal hook closes the dialog opened by the second call, so the test does not block.
    WhenModal<CDlgChangeSourceVideo>([](CDlgChangeSourceVideo& opened) { opened.reject(); });
    EXPECT_TRUE(openers.Open("CDlgChangeSourceVideo", nullptr, camera.Context()));
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> { kCmdGetVideoSource });
}

} // namespace
