// The e-mail settings dialog and its two alert dialogs against the simulated unit, through their widgets.
#include "administration/services/DlgHITAlert.h"
#include "administration/services/DlgSettingSendEmail.h"
#include "administration/services/DlgSystemAlert.h"
#include "administration/services/FieldText.h"
#include "administration/services/RecordDefaults.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvScrambler.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/services/ServicesDialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace {

using Kind = ScriptedUiServices::Kind;

// The password as the library writes it: scrambled with the key of the library's settings file, as
// upper-case hex.
std::string ScrambledHex(const std::string& password)
{
    // Loads the same settings file the library reads so the scrambler key matches; a missing
    // checksum substitute defaults to 0, and the value is parsed with atoi and narrowed to a byte.
    ZqvIniFile settings;
    EXPECT_TRUE(settings.LoadFromFile(HALVORAN_CLIENT_SETTINGS));
    char key[64] = {};
    char substitute[8] = {};
    settings.GetValue("Scrambler", "Key", "", key, sizeof key);
    settings.GetValue("Scrambler", "ChecksumSubstitute", "0", substitute, sizeof substitute);
    const ZqvScramblerKey scrambler { key, static_cast<uint8_t>(std::atoi(substitute)) };
    std::vector<uint8_t> bytes(password.size());
    int32_t count = 0;
    EXPECT_TRUE(ScrambleBytes(scrambler, reinterpret_cast<const uint8_t*>(password.data()),
        static_cast<int32_t>(password.size()), bytes.data(), count));
    // Each byte becomes two digits, high nibble first, so 0x3A gives 3A.
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const uint8_t byte : bytes)
        hex += { digits[byte >> 4], digits[byte & 15] };
    return hex;
}

// Runs the dialogs against the simulated unit with a record filled by InitEmailAlertConfig, so
// every test starts from the same defaults.
class EmailAlertDialogs : public ServicesDialogTest {
protected:
    EmailAlertDialogs() { InitEmailAlertConfig(*record); }

    // Tests edit it before building a dialog to set the values that dialog starts from.
    std::unique_ptr<EmailAlertConfig> record = std::make_unique<EmailAlertConfig>();
};

TEST_F(EmailAlertDialogs, UpdateSendsTheRecordWithBothAlertDialogsChanges)
{
    DlgSettingSendEmail dialog(Unit(), *record);
    dialog.show();
    // Server fields stay disabled until Enable Email is ticked, and the user name until
    // authentication is ticked.
    EXPECT_FALSE(Find<QLineEdit>(&dialog, "SMTP Server")->isEnabled());
    Click(&dialog, "Enable Email");
    EXPECT_FALSE(Find<QLineEdit>(&dialog, "Username")->isEnabled());
    Click(&dialog, "Update");
    // Both missing fields are reported in one message, one line each, and the dialog stays open.
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "- SMTP Server is empty\n- Sender's email address is empty\n" });
    EXPECT_TRUE(dialog.isVisible());

    Find<QLineEdit>(&dialog, "SMTP Server")->setText("smtp.example.test");
    Find<QLineEdit>(&dialog, "Sender's email address")->setText("unit@example.test");
    QLineEdit* port = Find<QLineEdit>(&dialog, "Outgoing Email Port (SMTP)");
    port->clear();
    // The port field drops the non-digit, so typing 4x65 leaves 465.
    QTest::keyClicks(port, "4x65");
    EXPECT_EQ(port->text(), "465");
    Click(&dialog, "Use Authentication for Connection");
    Find<QLineEdit>(&dialog, "Username")->setText("mailer");
    Find<QLineEdit>(&dialog, "Password")->setText("Pa55word");

    // The sub-dialogs are modal, so their handling is queued before the click that opens them.
    OnNextModal([](QWidget* hit) {
        auto* list = Find<QListWidget>(hit, "Alarm types");
        ASSERT_EQ(list->count(), 5);
        list->item(0)->setCheckState(Qt::Checked);
        // The last alarm type is already ticked when the dialog opens.
        EXPECT_EQ(list->item(4)->checkState(), Qt::Checked);
        Click(hit, "Save");
    });
    Click(&dialog, "HIT Alerts");
    OnNextModal([](QWidget* admin) {
        Click(admin, "Enable Administrative Alerts");
        Find<QLineEdit>(admin, "Email Address")->setText("admin@example.test");
        Click(admin, "Camera Power/Connection loss after");
        // Typed in minutes but sent in seconds, so 7 becomes the 420 in the sent text.
        Find<QLineEdit>(admin, "Camera Power/Connection loss minutes")->setText("7");
        Click(admin, "Update");
    });
    Click(&dialog, "Administrative Alerts");

    Click(&dialog, "Update");
    // The whole record goes out as one section; the password is sent scrambled as upper-case hex,
    // and fields no dialog touched keep their default values.
    EXPECT_EQ(Sent(7126),
        "[EmailAlertConfig]\r\nm_iEnableEmailAlert=1\r\nm_sSMTPServer=smtp.example.test\r\n"
        "m_sSenderEmailAddress=unit@example.test\r\nm_sDesignateEmailFrom=LPR-HWQ\r\nm_iOutgoingMailPort=465\r\n"
        "m_sEmailSubject=LPR HWQ Alert\r\nm_iUseSSL=0\r\nm_iUseAuthenticationConnection=1\r\n"
        "m_sUsernameAuthentication=mailer\r\nm_sPasswordAuthentication="
            + ScrambledHex("Pa55word")
            + "\r\nm_iEnableAdminAlert=1\r\nm_sReceiveEmailAddress_AdminAlert=admin@example.test\r\n"
              "m_iEnableSystemLaunchConfirmation=0\r\nm_iEnableSystemCameraActiveDeactive=0\r\n"
              "m_iEnableLimitSystemMessage=0\r\nm_iTypeLimitSystemMessage=0\r\nm_iValueLimitSystemMessage=1\r\n"
              "m_iEnableAlertCameraLostPower=1\r\nm_iTimeAlertCameraLostPower=420\r\n"
              "m_iEnableAlertCameraLostVideo=0\r\nm_iTimeAlertCameraLostVideo=300\r\n"
              "m_iEnableAlertCameraNotDetection=0\r\nm_iTimeAlertCameraNotDetection=36000\r\n"
              "m_iEnableAlertCameraOutOfCalibration=0\r\nm_iEnableAlertCameraNotPerformingWell=0\r\n"
              "m_iEnableLimitHealthMessage=0\r\nm_iTypeLimitHealthMessage=0\r\nm_iValueLimitHealthMessage=1\r\n"
              "m_iEnableHitAlert=0\r\n"
              "m_arrHitAlertType=Stolen Vehicle,Wanted Person,Expired Registration,Amber Alert\r\n"
              "m_sReceiveEmailAddress_HitAlert=\r\n");
    // On success a confirmation is shown and the dialog closes.
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Update Successful !");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(EmailAlertDialogs, CancelledSubDialogsAndFailedSendsChangeNothing)
{
    DlgSettingSendEmail dialog(Unit(), *record);
    dialog.show();
    Click(&dialog, "Enable Email");
    bool cancelled = false;
    OnNextModal([&](QWidget* admin) {
        Click(admin, "Enable Administrative Alerts");
        // Once cancelled, the sub-dialog's ticked box must not reach the record.
        Click(admin, "Cancel");
        cancelled = true;
    });
    Click(&dialog, "Administrative Alerts");
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(dialog.Record().m_iEnableAdminAlert, 0);
    Click(&dialog, "Enable Email");
    // Unticking Enable Email disables the Administrative Alerts button again.
    EXPECT_FALSE(Find<QPushButton>(&dialog, "Administrative Alerts")->isEnabled());

    // Unticked, "Update" sends without checking; a send that fails keeps the dialog open.
    unit.SetRefused(SimBoard::Main, true);
    Click(&dialog, "Update");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Update Fail !" });
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(EmailAlertDialogs, AdministrativeAlertsKeepAnHourPeriodNoEntryShows)
{
    // 5400 seconds is an hour and a half, which matches no hour entry, so the combo shows no
    // selection; Update must keep the stored value untouched.
    record->m_iTimeAlertCameraNotDetection = 5400;
    record->m_iEnableAdminAlert = 1;
    SetFieldText(record->m_sReceiveEmailAddress_AdminAlert, "admin@example.test");
    DlgSystemAlert dialog(Unit(), *record);
    dialog.show();
    auto* hours = Find<QComboBox>(&dialog, "When a camera has not recorded a detection hours");
    EXPECT_EQ(hours->currentIndex(), -1);
    // The power-loss time is shown in whole minutes.
    EXPECT_EQ(Find<QLineEdit>(&dialog, "Camera Power/Connection loss minutes")->text(), "5");
    Click(&dialog, "Limit one system message");
    Find<QLineEdit>(&dialog, "Limit one system message value")->setText("0");
    Click(&dialog, "Update");
    // A limit of 0 is refused with its own message line and the dialog is not accepted.
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "- Value of Limit System Message cannot equal 0.\n" });
    Find<QLineEdit>(&dialog, "Limit one system message value")->setText("3");
    Click(&dialog, "Update");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Record().m_iTimeAlertCameraNotDetection, 5400);
    EXPECT_EQ(dialog.Record().m_iValueLimitSystemMessage, 3);
}

TEST_F(EmailAlertDialogs, HitAlertsKeepTheRecordsTypesWhenTheListCannotBeRead)
{
    record->m_iNumHitAlertType = 1;
    SetFieldText(record->m_arrHitAlertType[0], "Lost Dog");
    // The unit refuses the alarm-type list, so the dialog builds its list from what the record
    // holds and says so.
    unit.SetFault(SimBoard::Main, kCmdGetPermissionList, SimFault::Refuse());
    DlgHITAlert dialog(Unit(), *record);
    dialog.show();
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList { "Cannot read the alarm types from the camera. The types chosen so far are kept." });
    auto* list = Find<QListWidget>(&dialog, "Alarm types");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Lost Dog");
    // With both items unticked, Save is refused with a message.
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    Click(&dialog, "Save");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Please select at least 1 permission.");
    list->item(0)->setCheckState(Qt::Checked);
    Click(&dialog, "Save");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Record().m_iNumHitAlertType, 1);
    EXPECT_EQ(FieldText(dialog.Record().m_arrHitAlertType[0]), "Lost Dog");
}

} // namespace
