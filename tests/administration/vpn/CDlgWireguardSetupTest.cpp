/*
 * Opens the WireGuard setup dialog on a simulated unit whose shell lines are scripted, and checks
 * what it shows and which lines it sends. Each test scripts the probe and action lines, opens the
 * dialog and waits for the status label to leave its placeholder. It then clicks controls and
 * compares the recorded lines. Messages go through ScriptedUiServices, so their texts and titles
 * can be read back.
 */
#include "administration/vpn/CDlgWireguardSetup.h"
#include "tests/administration/support/EventLoop.h"
#include "tests/administration/support/ShellUnit.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScreenReader.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

const std::string kProbe(WireguardLines::kProbe);
const std::string kDisable(WireguardLines::kDisable);

std::vector<uint8_t> NetworkText()
{
    // Three adapters in the unit's INI form; the dialog offers eth0 and wlan0 and leaves out the
    // tunnel, wg0.
    const std::string text = "[NetworkManager]\r\nHostname=unit\r\nNumNetworkAdapter=3\r\n"
                             "[Adapter00]\r\nName=eth0\r\nNumIpAddress=1\r\nAddress00=192.168.1.20\r\nNetmask00=255.255.255.0\r\n"
                             "[Adapter01]\r\nName=wg0\r\nNumIpAddress=1\r\nAddress00=10.8.0.1\r\nNetmask00=255.255.255.0\r\n"
                             "[Adapter02]\r\nName=wlan0\r\nNumIpAddress=1\r\nAddress00=10.0.0.5\r\nNetmask00=255.255.255.0\r\n";
    return { text.begin(), text.end() };
}

class CDlgWireguardSetupTest : public ::testing::Test {
protected:
    // Stored before any dialog opens, because the address list is read from this record.
    CDlgWireguardSetupTest() { unit.state.Context().records.Set(UnitSimRecord::NetworkInfoText, NetworkText()); }

    std::unique_ptr<CDlgWireguardSetup> Open(const SimShellScript& script)
    {
        // Scripts the lines before construction; in every test the first recorded line is the
        // probe the dialog runs once opened.
        unit.Script(script);
        auto dialog = std::make_unique<CDlgWireguardSetup>(unit.Context(), ShellSettings {});
        dialog->show();
        return dialog;
    }
    // The service state as a screen reader reads it.
    QString Status(CDlgWireguardSetup* dialog)
    {
        return ScreenReaderName(dialog->findChild<QLabel*>("labelStatusText"));
    }
    bool StatusShown(CDlgWireguardSetup* dialog)
    {
        // Until the probe has answered, the label reads "..." or nothing.
        return ProcessUntil([&] { return Status(dialog) != "..." && Status(dialog) != ""; });
    }
    // Waits for the probe that follows a change (the status is cleared by nothing, so count the lines).
    bool Lines(std::size_t count, CDlgWireguardSetup* dialog)
    {
        // Counting lines is not enough: the wait goes on until the body is enabled again, then
        // pauses a moment so the line's result has been handled.
        return unit.Lines(count).size() >= count
            && ProcessUntil([&] { return dialog->findChild<QWidget*>("body")->isEnabled(); })
            && (QTest::qWait(100), true);
    }

    ShellUnit unit;
    ScriptedUiServices ui;
};

TEST_F(CDlgWireguardSetupTest, InactiveServiceOffersEveryAdapterButTheTunnelAndEnablesOnTheChosenOne)
{
    SimShellScript script;
    // The probe prints 1, no configuration, which shows as Inactive.
    script.Set(kProbe, Prints("1\n"));
    script.Set(WireguardLines::Enable("wlan0", "10.0.0.5"), Prints("0\n"));
    auto dialog = Open(script);
    ASSERT_TRUE(StatusShown(dialog.get()));
    EXPECT_EQ(Status(dialog.get()), "Inactive.");
    QComboBox* addresses = Control<QComboBox>(dialog.get(), "Public IP Address");
    // eth0 and wlan0 are offered; wg0 is not.
    ASSERT_EQ(addresses->count(), 2);
    EXPECT_EQ(addresses->itemText(0), "192.168.1.20");
    EXPECT_EQ(addresses->itemText(1), "10.0.0.5");
    EXPECT_FALSE(Control<QPushButton>(dialog.get(), "Get")->isEnabled());
    QPushButton* button = Control<QPushButton>(dialog.get(), "Enable");
    ASSERT_TRUE(button->isEnabled());

    // Choosing the second address enables the service on wlan0 with its address, and a probe
    // follows the change.
    addresses->setCurrentIndex(1);
    button->click();
    ASSERT_TRUE(Lines(3, dialog.get()));
    EXPECT_EQ(
        unit.Lines(3), (std::vector<std::string> { kProbe, WireguardLines::Enable("wlan0", "10.0.0.5"), kProbe }));
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(CDlgWireguardSetupTest, FailedEnableIsReported)
{
    SimShellScript script;
    script.Set(kProbe, Prints("1\n"));
    // The enable script prints 1, which the dialog reports as an error; with nothing chosen,
    // eth0's address is used.
    script.Set(WireguardLines::Enable("eth0", "192.168.1.20"), Prints("1\n"));
    auto dialog = Open(script);
    ASSERT_TRUE(StatusShown(dialog.get()));
    Control<QPushButton>(dialog.get(), "Enable")->click();
    ASSERT_TRUE(ProcessUntil([&] { return !ui.Texts(Kind::Message).isEmpty(); }));
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Error while enabling Wireguard." });
    EXPECT_EQ(ui.Calls()[0].title, "Error");
}

TEST_F(CDlgWireguardSetupTest, ActiveServiceShowsDeletesAndDisables)
{
    const std::string file = "[Interface]\nAddress = 10.8.0.3/24\n[Peer]\nEndpoint = 203.0.113.7:51820\n";
    SimShellScript script;
    script.Set(kProbe, Prints("0\n"));
    // The client file arrives in two chunks split at byte 20, and the text box must show them
    // joined.
    script.Set(WireguardLines::ShowClient("client1"), { { file.substr(0, 20), file.substr(20) }, 10, false });
    script.Set(WireguardLines::DeleteClient(2), Prints(""));
    script.Set(kDisable, Prints("0\n"));
    auto dialog = Open(script);
    ASSERT_TRUE(StatusShown(dialog.get()));
    EXPECT_EQ(Status(dialog.get()), "Active.");
    QComboBox* clients = Control<QComboBox>(dialog.get(), "Select client");
    ASSERT_EQ(clients->count(), 3);
    EXPECT_EQ(clients->currentText(), "client1");
    EXPECT_FALSE(Control<QComboBox>(dialog.get(), "Public IP Address")->isEnabled());

    Control<QPushButton>(dialog.get(), "Get")->click();
    ASSERT_TRUE(Lines(2, dialog.get()));
    EXPECT_EQ(Control<QPlainTextEdit>(dialog.get(), "Configuration file")->toPlainText(), QString::fromStdString(file));

    // The delete line for the second entry carries the number 2.
    clients->setCurrentIndex(1);
    Control<QPushButton>(dialog.get(), "Del")->click();
    ASSERT_TRUE(Lines(4, dialog.get()));
    Control<QPushButton>(dialog.get(), "Disable")->click();
    ASSERT_TRUE(Lines(6, dialog.get()));
    EXPECT_EQ(unit.Lines(6),
        (std::vector<std::string> { kProbe, WireguardLines::ShowClient("client1"), WireguardLines::DeleteClient(2),
            kProbe, kDisable, kProbe }));
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(CDlgWireguardSetupTest, AfterARunnerErrorTheStateIsUnknownAndNothingCanBeStarted)
{
    // The probe never ends; its time-out ends it with an error.
    unit.unit.Script(SimBoard::Main, kCmdRemoteCommandLine, SimHandlers::NoReply(), SimFault::Silence());
    ShellSettings settings;
    // A line without an answer ends in an error after 300 ms, so the silent probe fails quickly.
    settings.lineTimeoutMs = 300;
    CDlgWireguardSetup dialog(unit.Context(), settings);
    dialog.show();
    ASSERT_TRUE(StatusShown(&dialog));
    // After the failed probe, the state is Unknown, the enable/disable button stays off and the
    // runner's time-out text appears as an error.
    EXPECT_EQ(Status(&dialog), "Unknown.");
    EXPECT_FALSE(Control<QPushButton>(&dialog, "Enable_Disable")->isEnabled());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { RemoteCommandLine::kTimedOutText });
    EXPECT_EQ(ui.Calls()[0].title, "Error");
}

} // namespace
