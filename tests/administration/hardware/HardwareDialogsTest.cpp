/*
 * Drives the hardware dialogs against a simulated unit: the hardware status box, the health
 * report, and the serial-number dialogs for the main and camera boards. Each test builds a dialog
 * on sim.Context(), clicks captioned buttons and edits named fields. It then checks three things:
 * what the dialog shows, what the scripted UI services recorded, and what the simulated unit now
 * holds or received. sim.unit.SetRefused makes a board refuse commands, so each test runs its
 * success path first and its failure path last; nothing here clears the refusal again. The fixture
 * owns ui and sim, so each test starts with no recorded messages and a fresh simulated unit.
 */
#include "administration/hardware/CDlgBarCode.h"
#include "administration/hardware/CHealthInforDlg.h"
#include "administration/hardware/CKadrelHardwareInfo.h"
#include "administration/hardware/CSerialNumber.h"
#include "sim/SimCommandIds.h"
#include "tests/administration/support/UnitUnderTest.h"
#include "tests/administration/support/Widgets.h"
#include "tests/support/gui/ScreenReader.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Kind = ScriptedUiServices::Kind;

class HardwareDialogsTest : public ::testing::Test {
protected:
    // Asks the simulated unit for its hardware status JSON through the client call, copies it into
    // a std::string and only then releases the client's buffer with zqvOmbrelixClient_Free, so the
    // returned string does not point into freed memory.
    std::string FetchedState()
    {
        char* text = nullptr;
        int length = 0;
        EXPECT_TRUE(zqvOmbrelixClient_CtrlGetKadrelHardwareStatus(sim.handle, text, length));
        std::string json(text);
        zqvOmbrelixClient_Free(text);
        return json;
    }
    // A value label as a screen reader reads it: the value the code set.
    static QString Value(QWidget* dialog, const char* objectName)
    {
        // Reads through ScreenReaderName rather than text(), so a label with no value reads as its
        // caption, as the bad-state test shows for labelInputVoltage.
        return ScreenReaderName(dialog->findChild<QLabel*>(objectName));
    }
    static void Click(QWidget* dialog, const char* caption)
    {
        // A real mouse click through QTest, so a disabled button ignores it, just as it would for
        // a user.
        QTest::mouseClick(Control<QAbstractButton>(dialog, caption), Qt::LeftButton);
    }

    // Records every message, question and icon the dialogs raise; Texts and Calls read them back
    // in order.
    ScriptedUiServices ui;
    // The simulated unit: its client handle, its context for the dialogs, its stored records and
    // its log of requests.
    UnitUnderTest sim;
};

TEST_F(HardwareDialogsTest, HardwareBoxShowsTheStateSendsDelaysAndSwitchesPorts)
{
    // The state comes from the simulator's own status, so the expected values below are the
    // simulator's defaults, with the voltage shown to two decimals as "12.60".
    CKadrelHardwareInfo dialog(sim.Context());
    std::string error;
    ASSERT_TRUE(dialog.SetStatusJson(FetchedState(), error));
    dialog.show();
    EXPECT_EQ(Value(&dialog, "labelInputVoltage"), "12.60");
    EXPECT_EQ(Control<QLineEdit>(&dialog, "IGN Delay OFF Minute")->text(), "5");
    QTreeWidget* tree = Control<QTreeWidget>(&dialog, "POE Power");
    ASSERT_EQ(tree->topLevelItem(0)->text(0), "POE List");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "POE2/POE - V:48 - mA:250");
    // Before any row is selected, labelPort names the first port.
    EXPECT_EQ(Value(&dialog, "labelPort"), "POE1");

    // "Edit" twice sends the row even unchanged; the display is not refreshed.
    QLineEdit* upsHour = Control<QLineEdit>(&dialog, "UPS Delay OFF Hour");
    // Each delay row starts read-only; Edit enables its fields and turns the button into Apply,
    // and Apply turns it back into Edit.
    EXPECT_FALSE(upsHour->isEnabled());
    Click(&dialog, "UPS Delay OFF Edit");
    EXPECT_TRUE(upsHour->isEnabled());
    // The button's name follows its caption.
    EXPECT_EQ(Control<QPushButton>(&dialog, "UPS Delay OFF Apply")->text(), "Apply");
    upsHour->setText("2");
    Click(&dialog, "UPS Delay OFF Apply");
    EXPECT_EQ(Control<QPushButton>(&dialog, "UPS Delay OFF Edit")->text(), "Edit");
    Click(&dialog, "IGN Delay OFF Edit");
    Click(&dialog, "IGN Delay OFF Apply");
    // Each Apply gives one success message, even for the unchanged IGN row. The dialog keeps
    // showing the old values, so the state is fetched again to see that the unit took Hour 2 and
    // kept Minute 5.
    EXPECT_EQ(ui.Texts(Kind::Message),
        QStringList(2, "Sending command successfully, please refresh the dialog to check the value."));
    const nlohmann::json state = nlohmann::json::parse(FetchedState());
    EXPECT_EQ(state["UPS_Delay_OFF"]["Hour"], 2);
    EXPECT_EQ(state["IGN_Delay_OFF"]["Minute"], 5);

    // Selecting the second child of "POE List" gives SelectedPort 1, so the index is zero-based
    // within the list.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    EXPECT_EQ(dialog.SelectedPort(), 1);
    // OFF switches the selected port: its row is rewritten with V:0 and mA:0, while labelPort
    // still reads POE1, because the switch does not update that label.
    Click(&dialog, "OFF");
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), "POE2/POE - V:0 - mA:0");
    EXPECT_EQ(Value(&dialog, "labelPort"), "POE1");
    EXPECT_TRUE(Control<QPushButton>(&dialog, "Refresh")->isEnabled());
}

TEST_F(HardwareDialogsTest, HardwareBoxReportsBadStatesAndFailedCommands)
{
    CKadrelHardwareInfo dialog(sim.Context());
    std::string error;
    // The JSON is well formed, so SetStatusJson succeeds even though Input_Voltage is text. The
    // display fills MCU_Version, stops at the voltage and raises exactly one message starting with
    // "Error: ".
    ASSERT_TRUE(dialog.SetStatusJson(R"({"MCU_Version":"9.9","Input_Voltage":"high"})", error));
    dialog.show();
    EXPECT_EQ(Value(&dialog, "labelMcuVersion"), "9.9");
    // No value: the label is empty and a screen reader reads the caption beside it.
    EXPECT_EQ(dialog.findChild<QLabel*>("labelInputVoltage")->text(), "");
    EXPECT_EQ(Value(&dialog, "labelInputVoltage"), "Input Voltage");
    ASSERT_EQ(ui.Texts(Kind::Message).size(), 1);
    EXPECT_TRUE(ui.Texts(Kind::Message)[0].startsWith("Error: ")) << ui.Texts(Kind::Message)[0].toStdString();

    sim.unit.SetRefused(SimBoard::Main, true);
    Click(&dialog, "ON");
    Click(&dialog, "Refresh");
    // With the main board refused, ON and Refresh each add one message; mid(1) skips the earlier
    // parse error.
    EXPECT_EQ(ui.Texts(Kind::Message).mid(1),
        (QStringList { "Sending command fails!", "Cannot get Kadrel's hardware info." }));
    // Calls()[1] is the failed ON, the first call after the parse error, and it carries a warning
    // icon.
    EXPECT_EQ(ui.Calls()[1].icon, UiServices::Icon::Warning);
    EXPECT_TRUE(Control<QPushButton>(&dialog, "Refresh")->isEnabled());
}

TEST_F(HardwareDialogsTest, HealthReportOfEitherBoardScrollsAndAFailureShowsNothing)
{
    // ModeUnit and ModeCamera fetch their report from different boards: the unit report starts
    // with the CPU temperature and the camera report starts with "Sensor".
    CHealthInforDlg unitReport(sim.Context(), CHealthInforDlg::ModeUnit);
    QPlainTextEdit* text = Control<QPlainTextEdit>(&unitReport, "Health Information");
    EXPECT_TRUE(text->toPlainText().startsWith("CPU Temperature: 52 C"));
    EXPECT_TRUE(text->isReadOnly());
    CHealthInforDlg cameraReport(sim.Context(), CHealthInforDlg::ModeCamera);
    EXPECT_TRUE(Control<QPlainTextEdit>(&cameraReport, "Health Information")->toPlainText().startsWith("Sensor"));

    sim.unit.SetRefused(SimBoard::Main, true);
    // With the main board refused, the unit report is empty and no message is raised, so a failed
    // fetch stays silent.
    CHealthInforDlg failed(sim.Context(), CHealthInforDlg::ModeUnit);
    EXPECT_EQ(Control<QPlainTextEdit>(&failed, "Health Information")->toPlainText(), "");
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(HardwareDialogsTest, MainBoardSerialNumberIsReadAndWritten)
{
    CDlgBarCode dialog(sim.Context());
    dialog.show();
    QLineEdit* number = Control<QLineEdit>(&dialog, "Serial Number");
    // SIM1000000 is the simulator's default main-board number. A second dialog reading back HWQ-42
    // shows that the first dialog wrote it, and the empty Calls list shows that success raises no
    // message.
    EXPECT_EQ(number->text(), "SIM1000000");
    number->setText("HWQ-42");
    Click(&dialog, "Set Serial Number");
    EXPECT_TRUE(ui.Calls().empty());
    CDlgBarCode reopened(sim.Context());
    EXPECT_EQ(Control<QLineEdit>(&reopened, "Serial Number")->text(), "HWQ-42");

    sim.unit.SetRefused(SimBoard::Main, true);
    Click(&dialog, "Set Serial Number");
    // The refused write raises exactly one error box, titled BarCode.
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].text, "SetBarCode False");
    EXPECT_EQ(ui.Calls()[0].title, "BarCode");
    EXPECT_EQ(ui.Calls()[0].icon, UiServices::Icon::Error);
}

TEST_F(HardwareDialogsTest, CameraSerialNumberEndsWithOkOnlyWhenChanged)
{
    struct Case {
        const char* typed;
        int result;
    };
    // Apply accepts only when the typed number differs from the fetched one, ignoring case: the
    // same number typed again, or typed in lower case, is Rejected, and only CAM-7 is Accepted.
    // Number() returns the typed text in every case.
    for (const Case& c : { Case { "SIMCAM1000000", QDialog::Rejected }, Case { "simcam1000000", QDialog::Rejected },
             Case { "CAM-7", QDialog::Accepted } }) {
        CSerialNumber dialog(sim.Context());
        // Fetch loads the number from the camera board; in the refused case below, the failure
        // message is raised during this call.
        dialog.Fetch();
        dialog.show();
        QLineEdit* number = Control<QLineEdit>(&dialog, "Serial Number");
        EXPECT_EQ(number->text(), "SIMCAM1000000");
        EXPECT_FALSE(number->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(&dialog, "Apply")->isEnabled());
        Click(&dialog, "Edit");
        EXPECT_TRUE(number->isEnabled());
        // Edit enables the field and selects the whole number, so typing replaces it.
        EXPECT_EQ(number->selectedText(), "SIMCAM1000000");
        number->setText(c.typed);
        Click(&dialog, "Apply");
        EXPECT_EQ(dialog.result(), c.result) << c.typed;
        EXPECT_EQ(dialog.Number(), c.typed);
    }
    // With the second board refused, Fetch raises one box titled "Connection Error".
    sim.unit.SetRefused(SimBoard::Second, true);
    CSerialNumber failed(sim.Context());
    failed.Fetch();
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].text, "Cannot GET Serial Number.");
    EXPECT_EQ(ui.Calls()[0].title, "Connection Error");
}

// A number that is not UTF-8 shows read as Windows-1252; unchanged, it is the board's own bytes.
TEST_F(HardwareDialogsTest, AnEightBitSerialNumberKeepsTheBoardsBytes)
{
    // A 256-byte zero-filled record holding six bytes: "unit-" followed by the single byte 0xC4,
    // which on its own is not valid UTF-8.
    std::vector<uint8_t> block(256, 0);
    const std::string number("unit-\xC4", 6);
    std::copy(number.begin(), number.end(), block.begin());
    sim.state.Context().records.Set(UnitSimRecord::BarCodeNumber, block);
    sim.state.Context().records.Set(UnitSimRecord::CameraBarCodeNumber, block);

    CDlgBarCode mainBoard(sim.Context());
    mainBoard.show();
    // The expected QString is built from the two UTF-8 bytes of the character that the single
    // stored byte is shown as.
    EXPECT_EQ(Control<QLineEdit>(&mainBoard, "Serial Number")->text(), QString::fromUtf8("unit-\xC3\x84"));
    Click(&mainBoard, "Set Serial Number");
    EXPECT_TRUE(ui.Calls().empty());
    // Set is clicked without any edit, and the one request sent equals the stored block byte for
    // byte, so decoding the number for display does not change what is written.
    const std::vector<SimRequest> sets = sim.Requests(SimBoard::Main, kCmdSetBarCodeNumber);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].bytes, block);

    CSerialNumber camera(sim.Context());
    camera.Fetch();
    camera.show();
    QLineEdit* edit = Control<QLineEdit>(&camera, "Serial Number");
    EXPECT_EQ(edit->text(), QString::fromUtf8("unit-\xC3\x84"));
    Click(&camera, "Edit");
    Click(&camera, "Apply");
    // The unchanged number is Rejected, and Number() gives back the single byte 0xC4, not its
    // two-byte UTF-8 form.
    EXPECT_EQ(camera.result(), QDialog::Rejected);
    EXPECT_EQ(camera.Number(), "unit-\xC4");
}

} // namespace
