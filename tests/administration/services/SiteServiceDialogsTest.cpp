// The five site-service dialogs and their openers against the simulated unit, driven through their widgets.
#include "administration/services/CDlgKovasDiagnostic.h"
#include "administration/services/CHealthMonitorSettingDlg.h"
#include "administration/services/DlgAutoUpgradeSettings.h"
#include "administration/services/DlgGenetecUploadSettings.h"
#include "administration/services/DlgXKFSettings.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesDialogs.h"
#include "administration/services/ServicesSettings.h"
#include "console/DialogOpeners.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/services/ServicesDialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <cstring>

namespace {

using Kind = ScriptedUiServices::Kind;

// Encodes camera as four bytes, least significant first, matching the prefix the XKF update sends
// before its INI text. The cast to unsigned keeps the shifts defined for negative values.
std::string Camera(int32_t camera)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<uint32_t>(camera) >> (8 * i));
    return bytes;
}

// Reads four bytes at offset as a least-significant-first int32. Each char goes through uint8_t so
// that a byte above 127 is not sign-extended into the higher bits.
int32_t WordAt(const std::string& bytes, std::size_t offset)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<int32_t>(value);
}

using SiteServiceDialogs = ServicesDialogTest;

// For each opener, the unit refuses the command in get, and the opener must show exactly one
// message; opens says whether the dialog still appears afterwards.
TEST_F(SiteServiceDialogs, OpenersReportAFailedFetch)
{
    struct Case {
        const char* dialog;
        int32_t get;
        QString message;
        bool opens;
    };
    const std::vector<Case> cases = {
        { "DlgSettingSendEmail", 7125, "Can not get Email Alert Config !", false },
        { "CWebConfigDlg", 4041, "Cannot get Web Config from camera.", false },
        { "DlgGenetecUploadSettings", 7130, "Can not get Genetec Upload Config !", true },
        { "DlgXKFSettings", 7121, "Can not get XKF config !", true },
        { "DlgAutoUpgradeSettings", 7123, "Can not get Auto Upgrade Config !", true },
        { "CHealthMonitorSettingDlg", 4064, "Cannot read health monitor config from camera", true },
    };
    DialogOpeners openers;
    RegisterServicesDialogs(openers);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        unit.SetFault(SimBoard::Main, c.get, SimFault::Refuse());
        bool opened = false;
        // The queued action rejects the dialog so that Open can return; for openers that should
        // not open, opened stays false.
        if (c.opens)
            OnNextModal([&](QWidget* modal) {
                opened = true;
                static_cast<QDialog*>(modal)->reject();
            });
        // Counting from the messages already shown keeps earlier cases from affecting this one.
        // Open returns true whether or not the dialog appears.
        const qsizetype shown = ui.Texts(Kind::Message).size();
        EXPECT_TRUE(openers.Open(c.dialog, nullptr, Unit()));
        ASSERT_EQ(ui.Texts(Kind::Message).size(), shown + 1);
        EXPECT_EQ(ui.Texts(Kind::Message).back(), c.message);
        EXPECT_EQ(opened, c.opens);
        // Lifting the fault before the next case limits each refusal to its own command.
        unit.SetFault(SimBoard::Main, c.get, {});
    }
    // Without a client handle nothing opens.
    EXPECT_TRUE(openers.Open("DlgXKFSettings", nullptr, UnitContext {}));
    EXPECT_TRUE(openers.Has("CDlgKovasDiagnostic"));
}

TEST_F(SiteServiceDialogs, XKFSendsTheCameraAndItsText)
{
    XKFConfig record;
    InitXKFConfig(record);
    DlgXKFSettings dialog(Unit(), record);
    dialog.show();
    // Enable is ticked while the URLs are empty, so Update stops at the first empty field and
    // sends nothing; Received waits only 300 ms to confirm that.
    Click(&dialog, "Enable");
    Click(&dialog, "Update");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Detection URL is empty !" });
    EXPECT_FALSE(Received(7122));

    Find<QLineEdit>(&dialog, "Detection URL")->setText("https://xkf.test/detections");
    Find<QLineEdit>(&dialog, "Heartbeat URL")->setText("https://xkf.test/heartbeat");
    Find<QLineEdit>(&dialog, "XKF Authkey")->setText("k3y");
    QLineEdit* time = Find<QLineEdit>(&dialog, "Time Heartbeat");
    // Emptying the heartbeat field puts "0" back, yet typing 45 afterwards still ends with 45
    // being sent.
    time->clear();
    EXPECT_EQ(time->text(), "0");
    QTest::keyClicks(time, "45");
    Click(&dialog, "Update");
    // The update sends the camera index as four bytes, then INI text with CRLF line ends. On
    // success the dialog is accepted and the record holds the new heartbeat.
    EXPECT_EQ(Sent(7122),
        Camera(unit.Index())
            + "[XKFConfig]\r\nm_iEnable=1\r\nm_sDetectionURL=https://xkf.test/detections\r\n"
              "m_sHeartbeatURL=https://xkf.test/heartbeat\r\nm_sXKFAuthkey=k3y\r\nm_iTimeHeartBeat=45\r\n");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Update successful !");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.m_iTimeHeartBeat, 45);
}

TEST_F(SiteServiceDialogs, AutoUpgradeStaysOpenWhenTheSendFails)
{
    AutoUpgradeConfig record;
    // The fourth settings field supplies the default server address written into the record.
    InitAutoUpgradeConfig(record, ServicesSettings { {}, "", "", "http://upgrade.test/ServicesUpgrade", "" });
    DlgAutoUpgradeSettings dialog(Unit(), record);
    dialog.show();
    Click(&dialog, "Enable");
    Click(&dialog, "Enable Auto Upgrade Varnix HD/Q7T");
    // With the unit refusing, Update reports a failure and the dialog stays open for another try.
    unit.SetRefused(SimBoard::Main, true);
    Click(&dialog, "Update");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Update fail !");
    EXPECT_TRUE(dialog.isVisible());

    unit.SetRefused(SimBoard::Main, false);
    Click(&dialog, "Update");
    // This send has no camera prefix, and the checking time is the default 600.
    EXPECT_EQ(Sent(7124),
        "[AutoUpgradeConfig]\r\nm_iEnable=1\r\nm_iEnableAutoUpgradeWRJ=1\r\n"
        "m_sServerAddress=http://upgrade.test/ServicesUpgrade\r\nm_iSecondTimeChecking=600\r\n");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Update successful !");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SiteServiceDialogs, FtpUploadSendsUncheckedWhenDisabledAndKeepsAnUnknownFormat)
{
    GenetecUploadConfig record {};
    // Format 2 matches no combo entry, so the combo shows no selection, yet the number is sent
    // back unchanged.
    record.m_iFileFormat = 2;
    std::strcpy(record.m_sUsername, "ftpuser");
    DlgGenetecUploadSettings dialog(Unit(), record);
    dialog.show();
    EXPECT_EQ(Find<QComboBox>(&dialog, "File Format")->currentIndex(), -1);
    // Upload is not enabled, so the URL field is greyed out and Update sends with the URL still
    // empty.
    EXPECT_FALSE(Find<QLineEdit>(&dialog, "Server URL")->isEnabled());
    Click(&dialog, "Update");
    EXPECT_EQ(Sent(7131),
        "[GenetecUploadConfig]\r\nm_iEnable=0\r\nm_sServerURL=\r\nm_sUsername=ftpuser\r\nm_sPassword=\r\n"
        "m_iUseFTPPassiveMode=0\r\nm_iEnableUploadLog=0\r\nm_iFileFormat=2\r\n");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Upldated successfully !" });
    EXPECT_FALSE(dialog.isVisible());

    // In a second dialog on the same record, enabling upload makes the empty URL block the update,
    // and the dialog stays open.
    DlgGenetecUploadSettings enabled(Unit(), record);
    enabled.show();
    Click(&enabled, "Enable Genetec Upload Settings");
    Click(&enabled, "Update");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Empty fields :\n  - Server URL. \n");
    EXPECT_TRUE(enabled.isVisible());
}

TEST_F(SiteServiceDialogs, DiagnosticsOpenerSendsTheDefaultsOfAUnitThatDoesNotAnswer)
{
    // With the diagnostics read refused, this opener still shows its dialog filled with defaults.
    // On OK it sends them without showing any message.
    unit.SetFault(SimBoard::Main, kCmdGetKovasDiagnosticSystemConfig, SimFault::Refuse());
    DialogOpeners openers;
    RegisterServicesDialogs(openers);
    QString maxRecord;
    OnNextModal([&](QWidget* modal) {
        maxRecord = Find<QLineEdit>(modal, "Max record")->text();
        Click(modal, "OK");
    });
    openers.Open("CDlgKovasDiagnostic", nullptr, Unit());
    EXPECT_EQ(maxRecord, "200");
    const std::optional<std::string> sent = Sent(7001);
    ASSERT_TRUE(sent);
    EXPECT_EQ(Value(*sent, "KovasDiagnosticSystemConfig", "bEnable"), "1");
    EXPECT_EQ(Value(*sent, "KovasDiagnosticSystemConfig", "sServerAddress"),
        LoadServicesSettings(folder / "Config.ini").diagnosticsServerAddress);
    EXPECT_EQ(Value(*sent, "KovasDiagnosticSystemConfig", "iMaxTimeForStatistic"), "900");
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(SiteServiceDialogs, DiagnosticsOpenerReportsAFailedSend)
{
    DialogOpeners openers;
    RegisterServicesDialogs(openers);
    // The unit goes away while the dialog is open.
    OnNextModal([&](QWidget* modal) {
        // Refusing only after the dialog shows lets the read succeed but makes the send on OK
        // fail, which the opener reports.
        unit.SetRefused(SimBoard::Main, true);
        Click(modal, "OK");
    });
    openers.Open("CDlgKovasDiagnostic", nullptr, Unit());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Can not set KOVAS Diagnostic config !" });

    // Cancelled: nothing is sent, nothing is said.
    OnNextModal([&](QWidget* modal) { Click(modal, "Cancel"); });
    openers.Open("CDlgKovasDiagnostic", nullptr, Unit());
    // Cancelling adds no message, so the count stays at the single one above.
    EXPECT_EQ(ui.Texts(Kind::Message).size(), 1);
}

TEST_F(SiteServiceDialogs, DiagnosticsDialogChecksAndRestoresDefaults)
{
    tagKovasDiagnosticSystemConfig record {};
    record.bEnable = 1;
    CDlgKovasDiagnostic dialog(Unit(), record);
    dialog.show();
    // With Enable ticked and the server address empty, OK is refused.
    Click(&dialog, "OK");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Please enter server address." });
    Click(&dialog, "Set default");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Max record")->text(), "200");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Max time")->text(), "900");
    // The record came in enabled, so this click unticks Enable. That greys out the address and
    // lets OK accept with the address still empty.
    Click(&dialog, "Enable");
    EXPECT_FALSE(Find<QLineEdit>(&dialog, "Server Address")->isEnabled());
    Click(&dialog, "OK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(record.bEnable, 0);
    EXPECT_EQ(record.iMaxRecordForStatistic, 200);
    EXPECT_FALSE(Received(7001)); // the opener sends
}

TEST_F(SiteServiceDialogs, HealthMonitorSendsItsDefaultsAfterAFailedRead)
{
    // The constructor reports the refused read once, with the command name as title, and the
    // dialog falls back to its defaults.
    unit.SetFault(SimBoard::Main, kCmdReadHealthMonitorConfig, SimFault::Refuse());
    CHealthMonitorSettingDlg dialog(Unit());
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].text, "Cannot read health monitor config from camera");
    EXPECT_EQ(ui.Calls()[0].title, "ReadHealthMonitorConfig");
    dialog.show();
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Time Upload")->text(), "14400");
    // Clicking this tick box turns monitoring on before OK.
    Click(&dialog, "Health Monitor Setting Config");
    Click(&dialog, "OK");
    const std::optional<std::string> sent = Sent(4065);
    ASSERT_TRUE(sent);
    // The send is the raw 1300-byte config: the word at offset 0 is the enable flag 1, and later
    // words carry the default numbers. Bytes 4 to 15 match the start of the server address.
    ASSERT_EQ(sent->size(), 1300u);
    EXPECT_EQ(WordAt(*sent, 0), 1);
    EXPECT_EQ(WordAt(*sent, 260), 3600);
    EXPECT_EQ(WordAt(*sent, 264), 14400);
    EXPECT_EQ(WordAt(*sent, 272), 67108864);
    EXPECT_EQ(sent->substr(4, 12), LoadServicesSettings(folder / "Config.ini").healthServerAddress.substr(0, 12));
    // A successful send adds no second message, and the dialog closes.
    EXPECT_EQ(ui.Calls().size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
