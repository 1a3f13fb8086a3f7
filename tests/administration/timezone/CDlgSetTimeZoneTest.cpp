/*
 * Drives the time-zone dialog against a simulated unit and checks both what the user is told and
 * what the unit receives. The fixture writes a four-entry list into a temporary folder before any
 * test runs. Each test builds the dialog on that file and clicks its buttons with QTest. It then
 * reads the messages recorded by ScriptedUiServices and the set-zone requests recorded by the
 * unit, which SentZones turns back into text so their order can be compared.
 */
#include "administration/timezone/CDlgSetTimeZone.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kind = ScriptedUiServices::Kind;

// The second entry lacks its Linux name; the unit's zone is the third entry's, in other letter case.
const char* const kList = "[TimeZoneList]\r\nCount=4\r\n"
                          "Window1=(UTC+07:00) Bangkok\r\nLinux1=Asia/Bangkok\r\n"
                          "Window2=(UTC) Dublin\r\n"
                          "Window3=(UTC+01:00) Paris\r\nLinux3=Europe/Paris\r\n"
                          "Window4=(UTC) Coordinated Universal Time\r\nLinux4=Etc/UTC\r\n";

class CDlgSetTimeZoneTest : public ::testing::Test {
protected:
    // The constructor body runs only after every member is built, so the folder already exists
    // when the list is written into it.
    CDlgSetTimeZoneTest() { TempFolder::WriteFile(folder / "TimeZoneList.ini", kList); }

    // The zone names the unit received, in order.
    std::vector<std::string> SentZones()
    {
        std::vector<std::string> names;
        // Requests waits up to 5 s for at least one such request. Each payload is read as text up
        // to its first NUL, and strnlen keeps a payload without a NUL from being read past its
        // end.
        for (const SimRequest& request : sim.Requests(SimBoard::Main, kCmdSetTimezoneID))
            names.emplace_back(reinterpret_cast<const char*>(request.bytes.data()),
                strnlen(reinterpret_cast<const char*>(request.bytes.data()), request.bytes.size()));
        return names;
    }

    ScriptedUiServices ui;
    UnitUnderTest sim;
    TempFolder folder;
};

TEST_F(CDlgSetTimeZoneTest, SelectsTheUnitsZoneAndSendsTheChosenEntrysLinuxName)
{
    char zone[] = "europe/paris";
    // The test's own request is the first one the unit records, so the dialog's two sends become
    // sent[1] and sent[2].
    ASSERT_TRUE(zqvOmbrelixClient_CtrlSetTimezoneID(sim.handle, zone));
    CDlgSetTimeZone dialog(sim.Context(), folder / "TimeZoneList.ini");
    dialog.show();
    QComboBox* combo = Control<QComboBox>(&dialog, "Time Zone");
    // Dublin has no Linux name and is left out, which leaves Bangkok, Paris and UTC at indexes 0
    // to 2. Paris is selected although the unit's name differs in letter case.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "(UTC+01:00) Paris");

    // Index 2 is UTC, which should arrive as "Etc/UTC" in sent[1].
    combo->setCurrentIndex(2);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Set Time Zone"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { QString::fromUtf8("Set time zone successfull\u2019.") });
    EXPECT_TRUE(dialog.isVisible());

    // Index 1 is Paris, and the list's spelling "Europe/Paris" is what the unit should get, not
    // its own lower-case one.
    combo->setCurrentIndex(1);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Synchronize Time Zone and Time with this PC"), Qt::LeftButton);
    EXPECT_EQ(ui.Texts(Kind::Message).last(), "Synchronization successfully.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<std::string> sent = SentZones();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], "Etc/UTC");
    EXPECT_EQ(sent[2], "Europe/Paris");
}

TEST_F(CDlgSetTimeZoneTest, FailuresKeepTheDialogOpen)
{
    CDlgSetTimeZone dialog(sim.Context(), folder / "TimeZoneList.ini");
    dialog.show();
    sim.unit.SetRefused(SimBoard::Main, true);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Synchronize Time with this PC"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Set Time Zone"), Qt::LeftButton);
    // With the main board refusing, both clicks report failure in click order, and neither one
    // closes the dialog.
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Synchronization fails.", "Set time zone fail." }));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(CDlgSetTimeZoneTest, WithoutAListTheButtonsDoNothing)
{
    CDlgSetTimeZone dialog(sim.Context(), folder / "missing.ini");
    dialog.show();
    EXPECT_EQ(Control<QComboBox>(&dialog, "Time Zone")->count(), 0);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Synchronize Time Zone and Time with this PC"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(&dialog, "Synchronize Time with this PC"), Qt::LeftButton);
    EXPECT_TRUE(ui.Calls().empty());
    // With expected 0, the first scan already meets the count, so this checks at once instead of
    // waiting 5 s.
    EXPECT_TRUE(sim.Requests(SimBoard::Main, kCmdSetTimezoneID, 0).empty());
}

} // namespace
