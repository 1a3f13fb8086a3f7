/*
 * Checks the openers that RegisterCameraSwitchingDialogs adds to a DialogOpeners table. Each
 * camera dialog name must be registered, and opening with an empty context must do nothing. The
 * editors must fetch the simulated camera's document, apply widget edits scripted through
 * WhenModal, and send the result back. UnitDocument reads the camera's stored document once the
 * expected commands have been logged.
 */
#include "settings/cameraswitching/CameraSwitchingDialogs.h"
#include "settings/cameraswitching/CBrakmorSensorSettingDlg.h"
#include "settings/cameraswitching/CDlgCameraSetting.h"
#include "settings/cameraswitching/DlgCameraModeConfiguration.h"

#include "sim/UnitSimFolders.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempProgramFolder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

// The openers run the editors through the unit's document: fetched, edited through the widgets, sent back.
class CameraSwitchingOpenersTest : public testing::Test {
protected:
    CameraSwitchingOpenersTest() { RegisterCameraSwitchingDialogs(openers); }

    // The unit's document once it has logged count commands.
    std::string UnitDocument(std::size_t count = 2)
    {
        camera.Commands(count);
        const auto bytes = camera.Files().Load(UnitSimFolders::kCamera, UnitSimFolders::kCameraSetting);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<absent>";
    }

    TempProgramFolder program;
    SimulatedCamera camera;
    ScriptedUiServices ui;
    DialogOpeners openers;
};

TEST_F(CameraSwitchingOpenersTest, RegistersTheDialogsOfTheCameraWindows)
{
    for (const char* name : { "CBrakmorSensorSettingDlg", "CDlgCameraSetting", "DlgCameraModeConfiguration" })
        EXPECT_TRUE(openers.Has(name)) << name;
    // Without a handle nothing opens and nothing is sent.
    EXPECT_TRUE(openers.Open("CDlgCameraSetting", nullptr, UnitContext {}));
    EXPECT_TRUE(openers.Open("CBrakmorSensorSettingDlg", nullptr, UnitContext {}));
    EXPECT_FALSE(camera.unit.WaitForRequests(1, 100));
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(CameraSwitchingOpenersTest, VarnixHdEditorRoundTripsTheUnitsDocument)
{
    // The script is set before Open because Open blocks in the dialog's modal loop. It edits the
    // first camera's MaxALS, saves it through the camera Delete/Save button and applies.
    WhenModal<CDlgCameraSetting>([](CDlgCameraSetting& editor) {
        Child<QPushButton>(editor, "buttonCameraEdit").click();
        auto& max = Child<QLineEdit>(editor, "editMaxALS");
        max.clear();
        QTest::keyClicks(&max, "64000");
        Child<QPushButton>(editor, "buttonCameraDelete").click();
        Child<QPushButton>(editor, "buttonApply").click();
    });
    openers.Open("CDlgCameraSetting", nullptr, camera.Context());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Switching Camera Succ." });
    ZqvCameraSettingManager sent;
    ASSERT_TRUE(sent.ImportFromMemory(UnitDocument().data(), UnitDocument().size()));
    // Both cameras of the simulated document arrive, and only the edited camera's MaxALS changed.
    ASSERT_EQ(sent.m_arrCameraSettingALS.size(), 2u);
    EXPECT_EQ(sent.m_arrCameraSettingALS[0].m_sName, "Day");
    EXPECT_EQ(sent.m_arrCameraSettingALS[0].m_iMaxALS, 64000);
    EXPECT_EQ(sent.m_arrCameraSettingALS[1].m_sName, "Night");
}

TEST_F(CameraSwitchingOpenersTest, Q7TEditorCancelSendsNothing)
{
    // A count of 0 reads the stored document without waiting for any command.
    const std::string before = UnitDocument(0);
    WhenModal<DlgCameraModeConfiguration>([](DlgCameraModeConfiguration& editor) {
        EXPECT_EQ(Child<QListWidget>(editor, "listMode0").item(0)->text(), "Day");
        Child<QPushButton>(editor, "buttonCancel").click();
    });
    openers.Open("DlgCameraModeConfiguration", nullptr, camera.Context());
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
    // Cancel leaves the fetch as the only logged command and shows no message.
    EXPECT_EQ(camera.Commands(1), std::vector<int32_t> { 7014 });

    WhenModal<DlgCameraModeConfiguration>([](DlgCameraModeConfiguration& editor) {
        // Unchecking the first entry of listMode1 disables the Night mode. Save then sends, and
        // the third logged command is that send.
        Child<QListWidget>(editor, "listMode1").item(0)->setCheckState(Qt::Unchecked);
        Child<QPushButton>(editor, "buttonSave").click();
    });
    openers.Open("DlgCameraModeConfiguration", nullptr, camera.Context());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Switching Camera Succ." });
    EXPECT_NE(UnitDocument(3), before);
    EXPECT_NE(UnitDocument(3).find("name=\"Night\" enable=\"false\" mode=\"1\""), std::string::npos);
}

} // namespace
