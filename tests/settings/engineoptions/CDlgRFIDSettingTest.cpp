/*
 * Tests for the RFID setting dialog, run against a simulated camera and driven through the
 * dialog's named child widgets. Opening the dialog reads the unit's record with a get command.
 * Clicking Set checks the fields, sends the whole record as text lines and closes the dialog. The
 * tests check the request text, the list of commands and the messages recorded by the scripted UI
 * services. Because Open builds a new dialog that reads the unit again, a second Open shows what
 * the previous Set left in the simulated unit.
 */
#include "settings/engineoptions/CDlgRFIDSetting.h"
#include "settings/engineoptions/EngineOptionsDialogs.h"

#include "sim/SimCommandIds.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kind = ScriptedUiServices::Kind;

class RFIDSettingTest : public testing::Test {
protected:
    // Looks up a child widget by object name in the current dialog, so Open must run first; dialog
    // starts out null.
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    // Replaces any previous dialog, and the new one issues a fresh read of the unit's record.
    void Open() { dialog = std::make_unique<CDlgRFIDSetting>(camera.Context()); }
    void Set() { Get<QPushButton>("buttonSet").click(); }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    std::unique_ptr<CDlgRFIDSetting> dialog;
};

TEST_F(RFIDSettingTest, ShowsTheUnitsRecordAndSetsTheEdits)
{
    Open();
    EXPECT_EQ(Get<QLineEdit>("editServerPort").text(), "1883");
    EXPECT_EQ(Get<QLineEdit>("editFactorTime").text(), "1.2");
    // Server fields start disabled because enable is off in the record, while distance does not
    // depend on that box.
    EXPECT_FALSE(Get<QLineEdit>("editServerIP").isEnabled());
    EXPECT_TRUE(Get<QLineEdit>("editDistance").isEnabled());
    Get<QCheckBox>("checkEnable").click();
    for (const char* field : { "editServerIP", "editServerPort", "editTopic" })
        EXPECT_TRUE(Get<QLineEdit>(field).isEnabled()) << field;
    Get<QLineEdit>("editServerIP").setText("10.20.30.40");
    Get<QLineEdit>("editTopic").setText("gate/rfid");
    Get<QLineEdit>("editFactorTime").setText("0.75");
    // The padded text is expected to be stored trimmed, as 2500.
    Get<QLineEdit>("editEngineDelay").setText(" 2500 ");
    Get<QCheckBox>("checkEnableLogReceive").click();
    dialog->grab().save("/work/shots/engineoptions/CDlgRFIDSetting.png");
    Set();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const std::string sent = camera.LastRequestText();
    // The sent record is key=value lines ended by CRLF; max plate still carries its unedited value
    // 5, so fields that were not touched are sent too.
    for (const char* line : { "m_iEnable=1\r\n", "m_sServerIP=10.20.30.40\r\n", "m_sTopic=gate/rfid\r\n",
             "m_iEnableLogReceive=1\r\n", "m_iEngineDelay=2500\r\n", "m_iMaxPlate=5\r\n" })
        EXPECT_NE(sent.find(line), std::string::npos) << line << " in " << sent;
    // Only the prefix is matched here, so the line is found whatever the text after 0.75 looks
    // like.
    EXPECT_NE(sent.find("m_dFactorTime=0.75"), std::string::npos) << sent;
    EXPECT_EQ(camera.Commands(), (std::vector<int32_t> { kCmdGetRFIDSetting, kCmdSetRFIDSetting }));
    EXPECT_TRUE(ui.Calls().empty());

    // The reopened dialog reads back the values the Set above stored in the unit.
    Open();
    EXPECT_EQ(Get<QLineEdit>("editTopic").text(), "gate/rfid");
    EXPECT_EQ(Get<QLineEdit>("editFactorTime").text(), "0.75");
    EXPECT_TRUE(Get<QCheckBox>("checkEnableLogReceive").isChecked());
}

TEST_F(RFIDSettingTest, AFieldWithoutItsNumberSendsNothing)
{
    Open();
    Get<QLineEdit>("editMaxSpeed").setText("fast");
    // Each of the three Set clicks fails on a different field, and each adds exactly one message.
    Set();
    EXPECT_EQ(Get<QLineEdit>("editMaxSpeed").selectedText(), "fast") << "the field to correct is selected";
    Get<QLineEdit>("editMaxSpeed").setText("90");
    Get<QLineEdit>("editEngineDelay").setText("-10");
    Set();
    Get<QLineEdit>("editEngineDelay").setText("10");
    Get<QLineEdit>("editFactorTime").setText("");
    Set();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList {
            "Please enter a whole number.", "Please enter a whole number of 0 or more.", "Please enter a number." }));
    // After the initial read, no set command is sent, because every attempt failed its checks.
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> { kCmdGetRFIDSetting });
}

TEST_F(RFIDSettingTest, FailedReadShowsTheInitialRecordAndFailedSetStaysOpen)
{
    // Only the read is refused, so the dialog falls back to the initial record and reports the
    // read error.
    camera.unit.SetFault(SimBoard::Main, kCmdGetRFIDSetting, SimFault::Refuse());
    Open();
    // This is the same text RFIDSettingForm shows for its initial record.
    EXPECT_EQ(Get<QLineEdit>("editFactorTime").text(), "1.20000004768372");
    EXPECT_EQ(Get<QLineEdit>("editEngineDelay").text(), "3000");
    EXPECT_EQ(Get<QLineEdit>("editTopic").text(), "rfid1");
    // Now every command to the main board is refused, so Set fails too and the dialog stays open.
    camera.unit.SetRefused(SimBoard::Main, true);
    Set();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "ERROR: Cannot read setting from board", "ERROR: Cannot set setting to board" }));
}

TEST_F(RFIDSettingTest, TextsThatAreNotUtf8GoBackByteForByte)
{
    // Writes a topic with bytes that are not valid UTF-8 straight through the client calls,
    // without using the dialog.
    RFIDSetting record {};
    ASSERT_TRUE(zqvOmbrelixClient_CtrlGetRFIDSetting(camera.Context().hClient, record));
    std::strcpy(record.m_sTopic, "t\xE9te\xFF");
    ASSERT_TRUE(zqvOmbrelixClient_CtrlSetRFIDSetting(camera.Context().hClient, record));
    Open();
    Get<QLineEdit>("editMaxPlate").setText("6");
    Set();
    const std::string sent = camera.LastRequestText();
    // The topic comes back byte for byte even though only max plate was edited.
    EXPECT_NE(sent.find("m_sTopic=t\xE9te\xFF\r\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("m_iMaxPlate=6\r\n"), std::string::npos) << sent;
}

TEST_F(RFIDSettingTest, OpenerNeedsAHandle)
{
    DialogOpeners openers;
    RegisterEngineOptionsDialogs(openers);
    // With an empty context, Open still reports true, but the command check below shows that no
    // read was sent.
    EXPECT_TRUE(openers.Open("CDlgRFIDSetting", nullptr, UnitContext {}));
    // The callback runs once the dialog is modal and rejects it, so the following Open returns.
    WhenModal<CDlgRFIDSetting>([](CDlgRFIDSetting& opened) { opened.reject(); });
    EXPECT_TRUE(openers.Open("CDlgRFIDSetting", nullptr, camera.Context()));
    EXPECT_EQ(camera.Commands(), std::vector<int32_t> { kCmdGetRFIDSetting });
}

} // namespace
