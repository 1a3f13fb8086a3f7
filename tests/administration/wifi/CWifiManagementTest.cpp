/*
 * Opens the Wi-Fi dialog on a simulated unit with scripted shell lines and checks the device and
 * network lists, the focus, the selection, and the connect, disconnect and hot-spot actions.
 * Opening runs the scan line and then the hot-spot status of the current device, so most tests
 * wait for those two lines with Settled before acting. Prompts are answered from a timer and
 * questions by queued answers, and each test compares the recorded lines with the ones WifiLines
 * builds.
 */
#include "administration/wifi/CWifiManagement.h"
#include "administration/wifi/CWifiPassword.h"
#include "administration/wifi/WifiLines.h"
#include "console/controls/CReportCtrlEx.h"
#include "tests/administration/support/EventLoop.h"
#include "tests/administration/support/ShellUnit.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/PointerMoves.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

// The fields are colon-separated, with \: for a literal colon: in-use mark, device, name, then
// security and BSSID last. The third entry has an empty name, so it is a hidden network, and wlan1
// has one network of its own.
const std::string kScanOutput = "*:wlan0:Depot\\:1:82:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:01\n"
                                " :wlan0:It's here:64:WPA1 WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:02\n"
                                " :wlan0::30:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:03\n"
                                " :wlan1:Yard:70:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:04\n";

class CWifiManagementTest : public ::testing::Test {
protected:
    // Scan and rescan print the same list, so a rescan leaves the lists as they were.
    SimShellScript BaseScript() const
    {
        SimShellScript script;
        script.Set(std::string(WifiLines::kScan), Prints(kScanOutput));
        script.Set(std::string(WifiLines::kRescan), Prints(kScanOutput));
        return script;
    }
    std::unique_ptr<CWifiManagement> Open(const SimShellScript& script)
    {
        unit.Script(script);
        WifiSettings wifi;
        // This passphrase shows in the Key box until the hot-spot status replaces it.
        wifi.hotspotPassphrase = "Shipped-9";
        auto dialog = std::make_unique<CWifiManagement>(unit.Context(), wifi, ShellSettings {});
        dialog->show();
        return dialog;
    }
    // Waits until the dialog has run `count` lines and handled the last one's end.
    bool Settled(CWifiManagement* dialog, std::size_t count)
    {
        // An enabled Refresh button means the dialog is idle again; the short pause lets the last
        // line's handling finish.
        return unit.Lines(count).size() >= count
            && ProcessUntil([&] { return Control<QPushButton>(dialog, "Refresh")->isEnabled(); })
            && (QTest::qWait(100), true);
    }
    CReportCtrlEx* Networks(CWifiManagement* dialog) { return Control<CReportCtrlEx>(dialog, "Networks"); }
    void DoubleClick(CWifiManagement* dialog, int row)
    {
        CReportCtrlEx* list = Networks(dialog);
        // Column 2 holds the network name.
        const QRect cell = list->visualRect(list->model()->index(row, 2));
        // The first click selects; the double click then lands on the pressed row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    ShellUnit unit;
    ScriptedUiServices ui;
};

TEST_F(CWifiManagementTest, ScanListsEachDevicesNetworksAndAHotspotLocksItsControls)
{
    SimShellScript script = BaseScript();
    // The status prints a mode line, then the key and the SSID; colons inside them are kept whole.
    script.Set(WifiLines::HotspotStatus("wlan0"), Prints("ap\nk:e:y:99\nHWQ:SITE\n"));
    auto dialog = Open(script);
    // Before the status answers, the SSID box shows its default and Key shows the stored
    // passphrase.
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "SSID")->text(), "HWQ-COMMS");
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "Key")->text(), "Shipped-9");
    ASSERT_TRUE(ProcessUntil([&] { return Control<QLineEdit>(dialog.get(), "Key")->text() == "k:e:y:99"; }));
    EXPECT_EQ(
        unit.Lines(2), (std::vector<std::string> { std::string(WifiLines::kScan), WifiLines::HotspotStatus("wlan0") }));

    QListWidget* devices = Control<QListWidget>(dialog.get(), "WIFI Devices");
    ASSERT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->item(0)->text(), "wifi-foo0");
    EXPECT_EQ(devices->item(1)->text(), "wifi-foo1");
    CReportCtrlEx* list = Networks(dialog.get());
    ASSERT_EQ(list->GetItemCount(), 2); // the hidden network is left out
    EXPECT_EQ(list->GetItemText(0, 1), "*");
    EXPECT_EQ(list->GetItemText(0, 2), "Depot:1");
    EXPECT_EQ(list->GetItemText(0, 5), "AA:BB:CC:DD:EE:01");
    EXPECT_EQ(list->GetItemText(1, 2), "It's here");
    EXPECT_EQ(list->GetItemText(1, 4), "WPA1 WPA2");
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "SSID")->text(), "HWQ:SITE");
    // A device in hot-spot mode locks the SSID, Key, Enable and Randomize controls.
    for (const char* control : { "SSID", "Key" })
        EXPECT_FALSE(Control<QLineEdit>(dialog.get(), control)->isEnabled()) << control;
    for (const char* control : { "Enable", "Randomize" })
        EXPECT_FALSE(Control<QPushButton>(dialog.get(), control)->isEnabled()) << control;

    // wlan1 is no hot-spot: its status unlocks the controls.
    devices->setCurrentRow(1);
    ASSERT_TRUE(ProcessUntil([&] { return Control<QPushButton>(dialog.get(), "Enable")->isEnabled(); }));
    EXPECT_EQ(unit.Lines(3).back(), WifiLines::HotspotStatus("wlan1"));
    // wlan1's one network replaces wlan0's two in the list.
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(CWifiManagementTest, TheDeviceListKeepsTheFocusWhileItsNetworksAreListed)
{
    auto dialog = Open(BaseScript());
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_TRUE(Settled(dialog.get(), 2));
    QListWidget* devices = Control<QListWidget>(dialog.get(), "WIFI Devices");
    const auto focused
        = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none"; };
    // Keyboard focus must stay on the device list through the opening and the first listing.
    EXPECT_TRUE(devices->hasFocus()) << focused().toStdString();
    EXPECT_EQ(devices->currentRow(), 0);

    // Arrowing through the devices lists each one's networks.
    QTest::keyClick(devices, Qt::Key_Down);
    ASSERT_TRUE(Settled(dialog.get(), 3));
    EXPECT_EQ(devices->currentRow(), 1);
    EXPECT_EQ(Networks(dialog.get())->GetItemCount(), 1);
    EXPECT_TRUE(devices->hasFocus()) << focused().toStdString();
    QTest::keyClick(devices, Qt::Key_Up);
    ASSERT_TRUE(Settled(dialog.get(), 4));
    EXPECT_EQ(devices->currentRow(), 0);
    EXPECT_TRUE(devices->hasFocus()) << focused().toStdString();

    // A rescan from "Refresh" gives the device list the focus as well.
    QPushButton* refresh = Control<QPushButton>(dialog.get(), "Refresh");
    refresh->setFocus();
    QTest::keyClick(refresh, Qt::Key_Space);
    // Refresh runs the rescan and then the status line again, making six lines in all.
    ASSERT_TRUE(Settled(dialog.get(), 6));
    EXPECT_EQ(unit.Lines(6)[4], std::string(WifiLines::kRescan));
    EXPECT_TRUE(devices->hasFocus()) << focused().toStdString();
}

TEST_F(CWifiManagementTest, TheNetworkUnderThePointerIsSelected)
{
    auto dialog = Open(BaseScript());
    ASSERT_TRUE(Settled(dialog.get(), 2));
    CReportCtrlEx* list = Networks(dialog.get());
    // Mouse tracking on the viewport lets the row under the pointer be selected without a click.
    EXPECT_TRUE(list->viewport()->hasMouseTracking());
    MovePointerOver(*list, list->model()->index(1, 2));
    EXPECT_EQ(list->GetFirstSelectedItem(), 1);
}

TEST_F(CWifiManagementTest, ConnectSendsTheQuotedNetworkAndReportsTheResult)
{
    // A password with a quote and a shell command, which must reach the connect line exactly as
    // WifiLines builds it.
    const std::string password = "pa'ss; touch x #";
    const std::string connect = WifiLines::Connect("wlan0", "It's here", "AA:BB:CC:DD:EE:02", password);
    const struct {
        const char* output;
        QString message;
        QString title;
    } cases[] = {
        { "0\n", "Connecting to WIFI successfully.\nPlease wait for a few seconds before re-scanning the list.",
            "Success" },
        { "4\n", "Connecting to WIFI failed.\n", "Failure" },
        { "Error: no such device\n", "Connecting to WIFI failed.\n", "Failure" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        // This case reads its messages from this instance, not from the fixture's ui.
        ScriptedUiServices local;
        SimShellScript script = BaseScript();
        script.Set(connect, Prints(c.output));
        auto dialog = Open(script);
        ASSERT_TRUE(Settled(dialog.get(), 2));
        // The double click blocks in the modal password prompt, so a zero-delay timer fills the
        // prompt from inside its event loop.
        QTimer::singleShot(0, [&] {
            ProcessUntil([] { return qobject_cast<CWifiPassword*>(QApplication::activeModalWidget()) != nullptr; });
            auto* prompt = qobject_cast<CWifiPassword*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            QLineEdit* edit = Control<QLineEdit>(prompt, "Password");
            // The password box hides what is typed.
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            edit->setText(QString::fromStdString(password));
            Control<QPushButton>(prompt, "OK")->click();
        });
        DoubleClick(dialog.get(), 1);
        ASSERT_TRUE(ProcessUntil([&] { return !local.Texts(Kind::Message).isEmpty(); }));
        EXPECT_EQ(unit.Lines(3).back(), connect);
        EXPECT_EQ(local.Texts(Kind::Message), QStringList { c.message });
        EXPECT_EQ(local.Calls().back().title, c.title);
        // Closing the dialog and clearing the unit's requests lets the next case count its lines
        // from zero.
        dialog.reset();
        unit.unit.ClearRequests();
    }
}

TEST_F(CWifiManagementTest, DisconnectIsConfirmedAndRescansFromTheFinishedMessage)
{
    SimShellScript script = BaseScript();
    script.Set(WifiLines::Disconnect("wlan0"), Prints("0\n"));
    auto dialog = Open(script);
    ASSERT_TRUE(Settled(dialog.get(), 2));
    // Row 0 is the network in use, so its double click asks whether to disconnect; Ok is queued as
    // the answer.
    ui.QueueAnswer(UiServices::Answer::Ok);
    DoubleClick(dialog.get(), 0);
    ASSERT_TRUE(ProcessUntil([&] { return !ui.Texts(Kind::Message).isEmpty(); }));
    EXPECT_EQ(ui.Questions(),
        (std::vector<UiServices::Question> { { .text = "Do you want to disconnect the WIFI?",
            .title = "Disconnect",
            .buttons = UiServices::Buttons::OkCancel,
            .preselected = UiServices::Answer::Cancel,
            .icon = UiServices::Icon::Question } }));
    // The message comes once the disconnect line has finished, and a rescan follows it.
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Disconnecting to WIFI successfully.\nPlease re-scan the list." });
    const auto lines = unit.Lines(5);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], WifiLines::Disconnect("wlan0"));
    EXPECT_EQ(lines[3], std::string(WifiLines::kRescan));

    // Cancelled (or Escape): nothing runs.
    ASSERT_TRUE(Settled(dialog.get(), 5));
    unit.unit.ClearRequests();
    ui.QueueAnswer(UiServices::Answer::Cancel);
    DoubleClick(dialog.get(), 0);
    QTest::qWait(200);
    EXPECT_TRUE(unit.Lines(0).empty());
}

TEST_F(CWifiManagementTest, EnablingTheHotspotChecksSsidAndKeyFirst)
{
    // An SSID with quotes and a command substitution, which must reach the enable line unchanged.
    const std::string ssid = "Site '1' $(touch x)";
    SimShellScript script = BaseScript();
    script.Set(WifiLines::EnableHotspot("wlan0", ssid, "Key-12345"), Prints("0\n"));
    auto dialog = Open(script);
    ASSERT_TRUE(Settled(dialog.get(), 2));
    QLineEdit* ssidEdit = Control<QLineEdit>(dialog.get(), "SSID");
    QLineEdit* key = Control<QLineEdit>(dialog.get(), "Key");
    QPushButton* enable = Control<QPushButton>(dialog.get(), "Enable");
    const struct {
        const char* ssid;
        const char* key;
        const char* message;
    } refused[] = {
        { "", "Key-12345", "SSID or Key cannot be empty" },
        { "Site", "", "SSID or Key cannot be empty" },
        { "Site", "short", "The key must hold 8 to 63 characters." },
        { "Site", "0123456789012345678901234567890123456789012345678901234567890123",
            "The key must hold 8 to 63 characters." },
    };
    // The dialog checks each of these itself and shows a message without sending a line; the key
    // must hold 8 to 63 characters.
    for (const auto& c : refused) {
        ssidEdit->setText(c.ssid);
        key->setText(c.key);
        enable->click();
        EXPECT_EQ(ui.Texts(Kind::Message).back(), c.message);
    }
    // Still only the two opening lines.
    EXPECT_EQ(unit.Lines(2).size(), 2u);

    ssidEdit->setText(QString::fromStdString(ssid));
    key->setText("Key-12345");
    enable->click();
    // Four refusals plus the success make five messages.
    ASSERT_TRUE(ProcessUntil([&] { return ui.Texts(Kind::Message).size() == 5; }));
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Enable Hot-Spot Mode Successfully.\nPlease re-scan the list.");
    const auto lines = unit.Lines(4);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], WifiLines::EnableHotspot("wlan0", ssid, "Key-12345"));
    // Enabling is followed by a rescan.
    EXPECT_EQ(lines[3], std::string(WifiLines::kRescan));
}

// Network names as the unit gives them: UTF-8, or else 8-bit Windows-1252; a connect sends the name's own
// bytes.
TEST_F(CWifiManagementTest, EightBitNetworkNamesShowAsWindows1252AndConnectWithTheirOwnBytes)
{
    // 0xE9 and 0x80 aren't valid UTF-8, so this name is shown through Windows-1252 as U+00E9 and
    // U+20AC, while the valid UTF-8 name above is decoded as UTF-8.
    const std::string latin = "Caf\xE9 \x80";
    const std::string connect = WifiLines::Connect("wlan0", latin, "AA:BB:CC:DD:EE:06", "Key-12345");
    SimShellScript script;
    script.Set(std::string(WifiLines::kScan),
        Prints(" :wlan0:Z\xC3\xBCrich:64:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:05\n"
               " :wlan0:"
            + latin + ":30:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:06\n"));
    script.Set(connect, Prints("0\n"));
    auto dialog = Open(script);
    ASSERT_TRUE(Settled(dialog.get(), 2));
    CReportCtrlEx* list = Networks(dialog.get());
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("Z") + QChar(0x00FC) + QStringLiteral("rich"));
    EXPECT_EQ(list->GetItemText(1, 2), QStringLiteral("Caf") + QChar(0x00E9) + QChar(' ') + QChar(0x20AC));

    QTimer::singleShot(0, [&] {
        ProcessUntil([] { return qobject_cast<CWifiPassword*>(QApplication::activeModalWidget()) != nullptr; });
        auto* prompt = qobject_cast<CWifiPassword*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        Control<QLineEdit>(prompt, "Password")->setText("Key-12345");
        Control<QPushButton>(prompt, "OK")->click();
    });
    DoubleClick(dialog.get(), 1);
    ASSERT_TRUE(ProcessUntil([&] { return !ui.Texts(Kind::Message).isEmpty(); }));
    // The connect line carries the name's original bytes, not the text shown in the list.
    EXPECT_EQ(unit.Lines(3).back(), connect);
}

TEST_F(CWifiManagementTest, RandomizeGivesEightLettersOrDigits)
{
    auto dialog = Open(BaseScript());
    ASSERT_TRUE(Settled(dialog.get(), 2));
    Control<QPushButton>(dialog.get(), "Randomize")->click();
    // Randomize fills the Key box at once, with no line sent.
    const QString key = Control<QLineEdit>(dialog.get(), "Key")->text();
    EXPECT_EQ(key.size(), 8);
    EXPECT_TRUE(QRegularExpression("^[0-9A-Za-z]{8}$").match(key).hasMatch()) << key.toStdString();
}

TEST_F(CWifiManagementTest, WithoutAUnitNothingIsSent)
{
    unit.Script(BaseScript());
    // A default UnitContext has no unit, so the dialog must send no line at all.
    CWifiManagement dialog(UnitContext {}, WifiSettings {}, ShellSettings {});
    dialog.show();
    QTest::qWait(200);
    EXPECT_TRUE(unit.Lines(0).empty());
}

} // namespace
