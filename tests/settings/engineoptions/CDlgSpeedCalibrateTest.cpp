/*
 * Tests for the speed-calibration dialog. It loads its fields from an INI file given by path,
 * writes the file on OK, and sends the same text to the unit. The file and the request body are
 * compared byte for byte, in km/h, and failures of the checks or of the send are reported through
 * the scripted UI messages.
 */
#include "settings/engineoptions/CDlgSpeedCalibrate.h"
#include "settings/engineoptions/EngineOptionsDialogs.h"

#include "sim/SimCommandIds.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Kind = ScriptedUiServices::Kind;

// Reads in binary mode so CRLF line ends stay as written and can be compared exactly.
std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class SpeedCalibrateTest : public testing::Test {
protected:
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    // The dialog is given the file path, so each Open loads whatever the last OK wrote.
    void Open() { dialog = std::make_unique<CDlgSpeedCalibrate>(camera.Context(), file); }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    TempFolder folder;
    // The file starts out absent, so the first Open shows the defaults.
    std::filesystem::path file = folder / "SpeedCalibrate.ini";
    std::unique_ptr<CDlgSpeedCalibrate> dialog;
};

TEST_F(SpeedCalibrateTest, MilesPerHourAreStoredAndSentInKilometres)
{
    Open();
    EXPECT_EQ(Get<QComboBox>("comboUnit").currentText(), "kmph");
    EXPECT_EQ(Get<QLineEdit>("editVelocity").text(), "60.00");
    Get<QLineEdit>("editVelocity").setText("50");
    Get<QComboBox>("comboUnit").setCurrentText("mph");
    Get<QLineEdit>("editNumber").setText("650");
    dialog->grab().save("/work/shots/engineoptions/CDlgSpeedCalibrate.png");
    Get<QPushButton>("buttonOk").click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // 50 mph × 1.609344 = 80.4672, stored as 80.47 with two decimals. Time 120 and Update 0 are
    // the untouched defaults.
    const std::string expected = "[PARAMFORSETUP_AUTO]\r\nVelocity=80.47\r\nNumber=650\r\nTime=120\r\nUpdate=0\r\n";
    EXPECT_EQ(FileText(file), expected);
    // Waits until the unit holds one request before reading the list.
    camera.unit.WaitForRequests(1, 5000);
    const auto requests = camera.unit.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, kCmdInitColorCalibration);
    // The request body is exactly the file text, CRLF line ends included.
    EXPECT_EQ(std::string(requests[0].bytes.begin(), requests[0].bytes.end()), expected);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Finish setup speed calibrate" });

    // Reopened: the file's values, shown in km/h; "Default" keeps "Update Velocity Only".
    Open();
    EXPECT_EQ(Get<QLineEdit>("editVelocity").text(), "80.47");
    EXPECT_EQ(Get<QLineEdit>("editNumber").text(), "650");
    Get<QCheckBox>("checkUpdateVelocityOnly").setChecked(true);
    Get<QLineEdit>("editMinutes").setText("5");
    // Default resets velocity and minutes but leaves the Update Velocity Only box as it was.
    Get<QPushButton>("buttonDefault").click();
    EXPECT_EQ(Get<QLineEdit>("editVelocity").text(), "60.00");
    EXPECT_EQ(Get<QLineEdit>("editMinutes").text(), "120");
    EXPECT_TRUE(Get<QCheckBox>("checkUpdateVelocityOnly").isChecked());
    // Cancel does not touch the file, so it still holds the OK'd text.
    Get<QPushButton>("buttonCancel").click();
    EXPECT_EQ(FileText(file), expected);
}

TEST_F(SpeedCalibrateTest, BadFieldsWriteAndSendNothingAndAFailedSendKeepsTheFile)
{
    Open();
    // Both values are refused as velocities, one message each.
    for (const char* velocity : { "inf", "1e999" }) {
        Get<QLineEdit>("editVelocity").setText(velocity);
        Get<QPushButton>("buttonOk").click();
    }
    Get<QLineEdit>("editVelocity").setText("70");
    Get<QLineEdit>("editNumber").setText("");
    Get<QPushButton>("buttonOk").click();
    // None of the three failed checks wrote a file.
    EXPECT_FALSE(std::filesystem::exists(file));

    camera.unit.SetRefused(SimBoard::Main, true);
    Get<QLineEdit>("editNumber").setText("10");
    // The file is written before the send, so the file keeps the new values even though the
    // refused send fails and the dialog stays open.
    Get<QPushButton>("buttonOk").click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(FileText(file), "[PARAMFORSETUP_AUTO]\r\nVelocity=70.00\r\nNumber=10\r\nTime=120\r\nUpdate=0\r\n");
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Please enter a velocity.", "Please enter a velocity.", "Please enter a whole number.",
            "ERROR: Cannot send data to board" }));
    EXPECT_TRUE(camera.Commands().empty());

    DialogOpeners openers;
    RegisterEngineOptionsDialogs(openers);
    EXPECT_TRUE(openers.Has("CDlgSpeedCalibrate"));
}

} // namespace
