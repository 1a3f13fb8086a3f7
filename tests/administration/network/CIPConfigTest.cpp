/*
 * Drives the network adapter dialog against a simulated unit and checks what the unit stores once
 * edits are applied and written. FetchedRecord asks the unit for its network info text, parses it
 * as INI and imports it into a ZqvNetworkManager. The fixture hands that manager to the dialog:
 * Apply copies valid edits into it, and Write To Broad sends it back. Fetching again after a write
 * shows what the unit kept.
 */
#include "administration/network/CIPConfig.h"
#include "foundation/ZqvIniFile.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

ZqvNetworkManager FetchedRecord(void* handle)
{
    char* text = nullptr;
    int length = 0;
    // The returned text is parsed before it is released with the client's Free call.
    EXPECT_TRUE(zqvOmbrelixClient_CtrlGetNetworkInfo(handle, text, length));
    ZqvIniFile ini;
    ini.ParseFromMemory(text, length);
    zqvOmbrelixClient_Free(text);
    ZqvNetworkManager manager;
    EXPECT_TRUE(manager.ImportFromIni(ini));
    return manager;
}

void Type(QLineEdit* edit, const QString& text)
{
    // Typed keys replace the selection; for an empty text, Delete then clears what is still
    // selected.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
}

class CIPConfigTest : public ::testing::Test {
protected:
    QPushButton* Button(const char* caption) { return Control<QPushButton>(&dialog, caption); }
    QLineEdit* Edit(const char* label) { return Control<QLineEdit>(&dialog, label); }

    ScriptedUiServices ui;
    // Declared before manager and dialog because members are built in order: manager is fetched
    // through sim, and the dialog edits that same manager.
    UnitUnderTest sim;
    ZqvNetworkManager manager = FetchedRecord(sim.handle);
    CIPConfig dialog { sim.Context(), manager };
};

TEST_F(CIPConfigTest, AppliedAddressesReachTheUnitAsItsText)
{
    dialog.show();
    // The unit's one adapter is preselected, so its fields fill the edits.
    EXPECT_EQ(Control<QListWidget>(&dialog, "Interface Information")->currentItem()->text(), "eth0");
    EXPECT_EQ(Edit("IP Address")->text().toStdString(), sim.unit.Address());
    EXPECT_EQ(Edit("Default gateway")->text(), "127.0.0.1");
    EXPECT_TRUE(Control<QRadioButton>(&dialog, "Static")->isChecked());
    // Both buttons stay disabled until a field changes.
    EXPECT_FALSE(Button("Apply")->isEnabled());
    EXPECT_FALSE(Button("Write To Broad")->isEnabled());

    Type(Edit("IP Address"), "10.20.30.40");
    Type(Edit("Default gateway"), "10.20.30.1");
    Type(Edit("Alternate DNS Server"), "1.1.1.1");
    ASSERT_TRUE(Button("Apply")->isEnabled());
    QTest::mouseClick(Button("Apply"), Qt::LeftButton);
    // A valid Apply shows nothing and disables itself until the next edit; the record is sent only
    // by the write.
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_FALSE(Button("Apply")->isEnabled());
    QTest::mouseClick(Button("Write To Broad"), Qt::LeftButton);

    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Successfully change network configuration." });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const ZqvNetworkManager stored = FetchedRecord(sim.handle);
    ASSERT_EQ(stored.Adapters.size(), 1u);
    EXPECT_STREQ(stored.Adapters[0].addresses[0].Address, "10.20.30.40");
    EXPECT_STREQ(stored.Adapters[0].Gateway[0], "10.20.30.1");
    EXPECT_STREQ(stored.Adapters[0].AlternateDNS, "1.1.1.1");
    // The preferred DNS was not touched and keeps its fetched value.
    EXPECT_STREQ(stored.Adapters[0].PreferredDNS, "127.0.0.1");
}

// An adapter whose name is not UTF-8 shows read as Windows-1252 and is edited under its own bytes.
TEST_F(CIPConfigTest, AnAdapterWithAnEightBitNameCanBeEdited)
{
    const std::string text = "[NetworkManager]\r\nHostname=unit\r\nNumNetworkAdapter=1\r\n"
                             "[Adapter00]\r\nName=unit-\xC4\r\nAdapterType=ethernet\r\nDhcpEnabled=0\r\n"
                             "NumIpAddress=1\r\nAddress00=10.1.2.3\r\nNetmask00=255.0.0.0\r\n";
    // Replaces the unit's network text with one adapter whose name holds a single high byte. The
    // fixture's dialog still holds the earlier record, so a second dialog is built on this one.
    sim.state.Context().records.Set(UnitSimRecord::NetworkInfoText, { text.begin(), text.end() });
    ZqvNetworkManager named = FetchedRecord(sim.handle);
    CIPConfig own(sim.Context(), named);
    own.show();
    EXPECT_EQ(
        Control<QListWidget>(&own, "Interface Information")->currentItem()->text(), QString::fromUtf8("unit-\xC3\x84"));
    QLineEdit* address = Control<QLineEdit>(&own, "IP Address");
    EXPECT_EQ(address->text(), "10.1.2.3");

    Type(address, "10.20.30.40");
    QTest::mouseClick(Control<QPushButton>(&own, "Apply"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(&own, "Write To Broad"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Successfully change network configuration." });
    const ZqvNetworkManager stored = FetchedRecord(sim.handle);
    ASSERT_EQ(stored.Adapters.size(), 1u);
    // The name goes back with its original byte, not in the UTF-8 form shown in the list.
    EXPECT_STREQ(stored.Adapters[0].Name, "unit-\xC4");
    EXPECT_STREQ(stored.Adapters[0].addresses[0].Address, "10.20.30.40");
}

TEST_F(CIPConfigTest, ABadFieldGoesBackAndNothingIsSent)
{
    dialog.show();
    Type(Edit("IP Address"), "10.20.30.40");
    Type(Edit("Subnet mask"), "0.255.255.255");
    // The bad mask is reported and its edit is reset to the stored value. The valid address edit
    // is kept and has already been copied into the manager.
    QTest::mouseClick(Button("Apply"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Invalid subnet." });
    EXPECT_EQ(Edit("Subnet mask")->text(), "255.0.0.0");
    EXPECT_EQ(Edit("IP Address")->text(), "10.20.30.40");
    EXPECT_STREQ(manager.Adapters[0].addresses[0].Address, "10.20.30.40");
    // A rejected Apply leaves nothing to write.
    EXPECT_FALSE(Button("Write To Broad")->isEnabled());

    QTest::mouseClick(Control<QRadioButton>(&dialog, "DHCP"), Qt::LeftButton);
    // DHCP disables the address edit.
    EXPECT_FALSE(Edit("IP Address")->isEnabled());
    QTest::mouseClick(Button("Cancel"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel sends nothing to the main board.
    EXPECT_TRUE(sim.Requests(SimBoard::Main, kCmdSetNetworkInfoText, 0).empty());
}

TEST_F(CIPConfigTest, AFailedSendKeepsTheDialogOpen)
{
    dialog.show();
    QTest::mouseClick(Control<QRadioButton>(&dialog, "DHCP"), Qt::LeftButton);
    QTest::mouseClick(Button("Apply"), Qt::LeftButton);
    // The refusal comes only after Apply, so only the write fails.
    sim.unit.SetRefused(SimBoard::Main, true);
    QTest::mouseClick(Button("Write To Broad"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "ERROR CtrlSetNetworkInfo" });
    // The error is shown and the dialog stays open for another try.
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
