// The centre settings dialog and its opener against the simulated unit, driven through their widgets.
#include "administration/alertusers/DlgJqwCenterSetting.h"
#include "administration/alertusers/AlertUsersDialogs.h"
#include "console/DialogOpeners.h"
#include "sim/SimCommandIds.h"
#include "sim/UnitSimIni.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using Kind = ScriptedUiServices::Kind;

// The fixture pairs a simulated unit with scripted UI services. Those services record each message
// box and chooser the dialog raises, and the tests compare the recorded texts.
class JqwCenterDialog : public ::testing::Test {
protected:
    // Writes the centre record on the unit as CRLF INI text, so the opener reads these values back
    // from the unit.
    void SetCentre(int enable, int port)
    {
        const std::string text = "[JQWCenterConfig]\r\nm_iEnable=" + std::to_string(enable)
            + "\r\nm_iListenPort=" + std::to_string(port) + "\r\n";
        unit.state.Context().records.Set(UnitSimRecord::JqwCenterConfig, { text.begin(), text.end() });
    }
    // The centre record as the unit holds it: enable and port.
    std::pair<std::string, std::string> Centre()
    {
        // Waits for the unit to finish handling requests, so a record sent by the dialog is stored
        // before it is read. A missing key reads as "?".
        unit.unit.WaitUntilSettled(5000);
        const auto bytes = unit.state.Context().records.Get(UnitSimRecord::JqwCenterConfig);
        const std::string text(bytes.begin(), bytes.end());
        return { UnitSimIni::Value(text, "JQWCenterConfig", "m_iEnable").value_or("?"),
            UnitSimIni::Value(text, "JQWCenterConfig", "m_iListenPort").value_or("?") };
    }
    // Counts the set-centre requests the main board received.
    std::size_t SetRequests() const { return unit.Requests(SimBoard::Main, kCmdSetJQWCenterConfig, 0).size(); }

    // Types key by key after clearing, so the field's input checks run on each keystroke. That is
    // how "60a00" ends up as "6000".
    static void Type(QWidget* dialog, const QString& field, const QString& text)
    {
        QLineEdit* edit = Control<QLineEdit>(dialog, field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static void Click(QWidget* dialog, const QString& button) { Control<QAbstractButton>(dialog, button)->click(); }

    UnitUnderTest unit;
    ScriptedUiServices ui;
};

// The dialog runs modally inside `Open`, so its checks are queued beforehand with a zero timer.
// The timer waits up to 5 s for the modal window to appear.
TEST_F(JqwCenterDialog, OpenerShowsTheUnitsRecordOnlyWhenItWasFetched)
{
    DialogOpeners openers;
    RegisterAlertUsersDialogs(openers);
    SetCentre(1, 4321);
    std::optional<QString> port;
    bool portEnabled = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = nullptr;
        (void)QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowTitle(), "Jqw Center Setting");
        EXPECT_TRUE(Control<QCheckBox>(modal, "Enable")->isChecked());
        port = Control<QLineEdit>(modal, "Listen Port")->text();
        portEnabled = Control<QLineEdit>(modal, "Listen Port")->isEnabled();
        // Saves a screenshot only when the environment variable names a folder.
        if (const char* shots = std::getenv("HALVORAN_SHOTS")) {
            std::filesystem::create_directories(std::string(shots) + "/alertusers");
            modal->grab().save(QString(shots) + "/alertusers/DlgJqwCenterSetting.png");
        }
        Click(modal, "Cancel");
    });
    EXPECT_TRUE(openers.Open("DlgJqwCenterSetting", nullptr, unit.Context()));
    EXPECT_EQ(port, "4321");
    EXPECT_TRUE(portEnabled);
    // Cancel sends nothing back to the unit.
    EXPECT_EQ(SetRequests(), 0u);

    // A unit that does not answer, or no handle: nothing is shown.
    unit.unit.SetFault(SimBoard::Main, kCmdGetJQWCenterConfig, SimFault::Refuse());
    EXPECT_TRUE(openers.Open("DlgJqwCenterSetting", nullptr, unit.Context()));
    EXPECT_TRUE(openers.Open("DlgJqwCenterSetting", nullptr, UnitContext {}));
    EXPECT_TRUE(ui.Calls().empty());
}

// Ports 0 and 65536 are each refused with the same message. The dialog stays open and no request
// is sent.
TEST_F(JqwCenterDialog, OKChecksThePortAndSendsTheRecord)
{
    DlgJqwCenterSetting dialog(unit.Context(), JQWCenterConfig { 1, 1234 });
    dialog.show();
    Type(&dialog, "Listen Port", "0");
    Click(&dialog, "OK");
    Type(&dialog, "Listen Port", "65536");
    Click(&dialog, "OK");
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList({ "Listen Port must be between 1 and 65535.", "Listen Port must be between 1 and 65535." }));
    EXPECT_EQ(SetRequests(), 0u);
    EXPECT_TRUE(dialog.isVisible());

    // The letter is dropped as typed, leaving a valid port.
    Type(&dialog, "Listen Port", "60a00");
    EXPECT_EQ(Control<QLineEdit>(&dialog, "Listen Port")->text(), "6000");
    Click(&dialog, "OK");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Successful !");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The unit now holds enable 1 and the new port.
    EXPECT_EQ(Centre(), std::make_pair(std::string("1"), std::string("6000")));
}

TEST_F(JqwCenterDialog, SwitchedOffTheCentreSendsThePortAsShown)
{
    // Port 70000 is outside 1..65535. The third argument replaces the users-window opener with one
    // that does nothing.
    DlgJqwCenterSetting dialog(unit.Context(), JQWCenterConfig { 1, 70000 }, [](auto*, const auto&, const auto&) {});
    dialog.show();
    EXPECT_TRUE(Control<QPushButton>(&dialog, "User")->isEnabled());
    // Unticking Enable disables both the port field and the User button.
    Click(&dialog, "Enable");
    EXPECT_FALSE(Control<QLineEdit>(&dialog, "Listen Port")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&dialog, "User")->isEnabled());

    // With the unit refusing, OK reports failure, keeps the dialog open and keeps the unticked
    // box.
    unit.unit.SetRefused(SimBoard::Main, true);
    Click(&dialog, "OK");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList({ "Fail !" }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(Control<QCheckBox>(&dialog, "Enable")->isChecked());

    unit.unit.SetRefused(SimBoard::Main, false);
    Click(&dialog, "OK");
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Successful !");
    // With the centre off, the range check is skipped and the out-of-range port is stored as
    // shown.
    EXPECT_EQ(Centre(), std::make_pair(std::string("0"), std::string("70000")));
}

// User fetches the unit's list and hands it, parsed and as raw text, to the opener callback. The
// simulated unit holds a single "operator".
TEST_F(JqwCenterDialog, UserReadsTheUnitsUsersForTheUsersWindow)
{
    std::vector<JqwUserList> opened;
    DlgJqwCenterSetting dialog(unit.Context(), JQWCenterConfig { 1, 1234 },
        [&opened](QWidget*, const UnitContext&, const JqwUserList& users) { opened.push_back(users); });
    Click(&dialog, "User");
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].parsed);
    ASSERT_EQ(opened[0].users.size(), 1u);
    EXPECT_TRUE(opened[0].users[0].whole);
    EXPECT_EQ(opened[0].users[0].user.m_strUsername, "operator");
    EXPECT_EQ(opened[0].listText.front(), '[');
    EXPECT_TRUE(ui.Calls().empty());

    // A refused fetch shows a message and never calls the callback.
    unit.unit.SetFault(SimBoard::Main, kCmdGetListJQWUser, SimFault::Refuse());
    Click(&dialog, "User");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList({ "Cannot get JQW Users." }));

    // Without a handle the button sends nothing.
    DlgJqwCenterSetting offline(UnitContext {}, JQWCenterConfig { 1, 1234 },
        [&opened](QWidget*, const UnitContext&, const JqwUserList& users) { opened.push_back(users); });
    Click(&offline, "User");
    Click(&offline, "OK");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ui.Calls().size(), 1u);
}

} // namespace
