/*
 * Drives the GSM modem dialog against a scripted shell on a simulated unit and checks the shell
 * lines it runs, the state it logs and the messages it shows. Open scripts the shell outputs and
 * shows the dialog, which starts a refresh at once. Idle then pumps events until the Refresh
 * button is enabled again, which marks the end of a run. Lines(n) gives the lines the unit was
 * sent, and Log reads the modem state text box.
 */
#include "administration/modem/CDlgGSMControl.h"
#include "tests/administration/support/EventLoop.h"
#include "tests/administration/support/ShellUnit.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

const std::string kPort(GsmLines::kPrimaryPort);
const std::string kExists(GsmLines::kConnectionExists);
const std::string kModem(GsmLines::kModemStatus);
const std::string kConnection(GsmLines::kConnectionStatus);

// More than 100 bytes per state line, in several chunks.
const std::string kModemState = "modem.generic.manufacturer : Quectel\nmodem.generic.model : EG25\n"
                                "modem.generic.state : registered\nmodem.3gpp.operator-name : Carrier\n";
const std::string kConnectionState = "gsm.apn: internet\nIP4.ADDRESS[1]: 10.64.12.7/30\nIP4.GATEWAY: 10.64.12.8\n";

class CDlgGSMControlTest : public ::testing::Test {
protected:
    // Scripting has to come before construction, because showing the dialog already sends the
    // first refresh line.
    std::unique_ptr<CDlgGSMControl> Open(const SimShellScript& script, std::string defaultApn = "internet")
    {
        unit.Script(script);
        auto dialog
            = std::make_unique<CDlgGSMControl>(unit.Context(), GsmSettings { std::move(defaultApn) }, ShellSettings {});
        dialog->show();
        return dialog;
    }
    // exists is what the connection check prints: the tests use "1\n" for a missing connection and
    // "0\n" for one that exists. Both state outputs arrive in two chunks, split at 70 and 40
    // bytes, so the log is only right if the dialog joins partial output.
    SimShellScript Modem(const std::string& exists) const
    {
        SimShellScript script;
        script.Set(kPort, Prints("cdc-wdm0\n"));
        script.Set(kExists, Prints(exists));
        script.Set(kModem, { { kModemState.substr(0, 70), kModemState.substr(70) }, 20, false });
        script.Set(kConnection, { { kConnectionState.substr(0, 40), kConnectionState.substr(40) }, 20, false });
        return script;
    }
    bool Idle(CDlgGSMControl* dialog)
    {
        // A refresh keeps Refresh disabled while its lines run, so the button coming back enabled
        // means the chain has finished.
        return ProcessUntil([&] { return Control<QPushButton>(dialog, "Refresh")->isEnabled(); });
    }
    QString Log(CDlgGSMControl* dialog) { return Control<QPlainTextEdit>(dialog, "Modem state")->toPlainText(); }

    ShellUnit unit;
    ScriptedUiServices ui;
};

TEST_F(CDlgGSMControlTest, RefreshCreatesAMissingConnectionWithTheDefaultApnThenShowsTheState)
{
    // The quotes and the apostrophe check that the APN reaches the create line intact; the
    // expected line is built by the same GsmLines helper.
    const std::string apn = "carrier's \"apn\"";
    auto dialog = Open(Modem("1\n"), apn);
    // Refresh is disabled straight after Open, before any event was processed, so the refresh
    // began on show.
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), "Refresh")->isEnabled());
    // Five lines are expected: port, check, create, and the two state lines.
    ASSERT_TRUE(unit.Lines(5).size() == 5 && Idle(dialog.get()));
    EXPECT_EQ(unit.Lines(5),
        (std::vector<std::string> {
            kPort, kExists, GsmLines::CreateConnection(apn, "cdc-wdm0"), kModem, kConnection }));
    // The two chunked outputs appear in the log back to back, with nothing from the port or check
    // lines.
    EXPECT_EQ(Log(dialog.get()), QString::fromStdString(kModemState + kConnectionState));
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(CDlgGSMControlTest, ChangeSetsTheApnThenRefreshesWithoutCreating)
{
    auto dialog = Open(Modem("0\n"));
    ASSERT_TRUE(unit.Lines(4).size() == 4 && Idle(dialog.get()));
    // Forgets the first refresh's lines so that Lines(5) sees only what Change triggers.
    unit.unit.ClearRequests();
    QPushButton* change = Control<QPushButton>(dialog.get(), "Change");
    change->click(); // an empty APN changes nothing
    Control<QLineEdit>(dialog.get(), "Change APN")->setText("fleet'apn");
    change->click();
    // The ChangeApn line comes first, then a full refresh; the check still prints "0\n", so no
    // create line appears.
    ASSERT_TRUE(unit.Lines(5).size() == 5 && Idle(dialog.get()));
    EXPECT_EQ(unit.Lines(5),
        (std::vector<std::string> { GsmLines::ChangeApn("fleet'apn"), kPort, kExists, kModem, kConnection }));
    EXPECT_EQ(Log(dialog.get()), QString::fromStdString(kModemState + kConnectionState));
}

TEST_F(CDlgGSMControlTest, MissingModemEndsTheRefresh)
{
    SimShellScript script;
    // An empty port listing means no modem, and nothing else is scripted because the refresh must
    // stop here.
    script.Set(kPort, Prints(""));
    auto dialog = Open(script);
    ASSERT_TRUE(ProcessUntil([&] { return !ui.Texts(Kind::Message).isEmpty(); }));
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList { "Cannot get modem information, please make sure you have plugged it in." });
    EXPECT_TRUE(Idle(dialog.get()));
    EXPECT_EQ(unit.Lines(1), std::vector<std::string> { kPort });
}

TEST_F(CDlgGSMControlTest, FailedLinesShowTheirErrorAndTheRefreshGoesOn)
{
    // Refuses requests to the main board, so the first shell line fails.
    unit.unit.SetRefused(SimBoard::Main, true);
    auto dialog = Open(Modem("0\n"));
    ASSERT_TRUE(ProcessUntil([&] { return !ui.Texts(Kind::Message).isEmpty(); }));
    ASSERT_TRUE(Idle(dialog.get()));
    // The failed port line's error is shown, then its empty output counts as no modem, which ends
    // the refresh and re-enables Refresh.
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList {
            "ERROR: False sock.connectex", "Cannot get modem information, please make sure you have plugged it in." }));
}

} // namespace
