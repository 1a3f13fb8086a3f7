/*
 * Drives the engine profile dialogs against a simulated camera unit, with scripted UI services
 * recording each message instead of showing it. Each test builds a dialog on the camera's context
 * and reaches its widgets by object name through Get and Choose. It clicks buttons, then checks
 * the dialog's result, the recorded messages, the profile bytes stored on the unit and the command
 * ids the unit received, in order. Faults set on the unit's main board make a chosen command
 * refuse, so failure paths run without a device. A fresh dialog is built for each step, so every
 * step starts from the unit's current list.
 */
#include "settings/engineprofiles/CChangeProfileDlgCustom.h"
#include "settings/engineprofiles/DlgExportSettings.h"
#include "settings/engineprofiles/DlgModifyParams.h"
#include "settings/engineprofiles/EngineProfilesDialogs.h"

#include "sim/SimCommandIds.h"
#include "sim/UnitSimFolders.h"
#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScreenReader.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Kind = ScriptedUiServices::Kind;
using namespace std::string_literals;

// Collects a combo box's entries in display order so a whole list is compared in one expectation;
// an empty box gives an empty list.
QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Reads a profile as the unit stored it; a name the unit does not hold gives the marker
// "<missing>", so a failed comparison prints a readable value.
std::string UnitProfile(const SimulatedCamera& camera, const std::string& name)
{
    const auto bytes = camera.Files().Load(UnitSimFolders::kProfiles, name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

class EngineProfileDialogsTest : public testing::Test {
protected:
    // Finds a child widget of the given type by object name through Child; the tests reach every
    // control this way.
    template <class W> static W& Get(QWidget& dialog, const char* name) { return Child<W>(dialog, name); }
    // The entry must match exactly; with no match findText gives -1, and setCurrentIndex(-1)
    // leaves the box with no selection.
    void Choose(QWidget& dialog, const char* combo, const QString& text)
    {
        auto& box = Get<QComboBox>(dialog, combo);
        box.setCurrentIndex(box.findText(text));
    }

    // Simulated unit whose stored files and command log the tests check after the dialogs close.
    SimulatedCamera camera;
    // Collects every message a dialog raises, in the order raised.
    ScriptedUiServices ui;
    // Temporary folder that serves as the local profile lookup path.
    TempFolder folder;
};

TEST_F(EngineProfileDialogsTest, UploadsALocalProfileThenSwitchesTheUnitToIt)
{
    // Two .ini files whose extensions differ in case, plus a text file, test both the extension
    // match and the ordering of the local list.
    std::ofstream(folder / "b.ini") << "[DSPParams]\r\nm_iUseMissingPlateEngine=1\r\n";
    std::ofstream(folder / "A.INI") << "[X]\r\n";
    std::ofstream(folder / "readme.txt") << "x";
    {
        CChangeProfileDlgCustom dialog(camera.Context(), folder.Path());
        // The lookup path is shown as the folder path with a trailing slash.
        EXPECT_EQ(Get<QLineEdit>(dialog, "editLookupPath").text().toStdString(), folder.Path().string() + "/");
        // readme.txt is left out, and "A.INI" comes before "b.ini".
        EXPECT_EQ(Items(Get<QComboBox>(dialog, "comboLocal")), (QStringList { "A.INI", "b.ini" }));
        // A fresh unit offers only Default.ini, which the label also shows as current.
        EXPECT_EQ(Items(Get<QComboBox>(dialog, "comboDevice")), QStringList { "Default.ini" });
        EXPECT_EQ(Get<QLabel>(dialog, "labelCurrentValue").text(), "Default.ini");
        // The label's accessible name carries the same text, so a screen reader announces the
        // current profile.
        EXPECT_EQ(ScreenReaderName(&Get<QLabel>(dialog, "labelCurrentValue")), "Default.ini");
        dialog.grab().save("/work/shots/engineprofiles/CChangeProfileDlgCustom.png");
        Choose(dialog, "comboLocal", "b.ini");
        // Upload accepts the dialog; the unit must then hold the local file byte for byte, CRLF
        // endings included.
        Get<QPushButton>(dialog, "buttonUpload").click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(UnitProfile(camera, "b.ini"), "[DSPParams]\r\nm_iUseMissingPlateEngine=1\r\n");
    {
        CChangeProfileDlgCustom dialog(camera.Context(), folder.Path());
        // The new dialog fetches the device list again and now sees the uploaded name after
        // Default.ini.
        EXPECT_EQ(Items(Get<QComboBox>(dialog, "comboDevice")), (QStringList { "Default.ini", "b.ini" }));
        Choose(dialog, "comboDevice", "b.ini");
        Get<QPushButton>(dialog, "buttonChange").click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    CChangeProfileDlgCustom reopened(camera.Context(), folder.Path());
    // The reopened dialog reads b.ini as current from the unit, so the switch really reached the
    // unit.
    EXPECT_EQ(Get<QLabel>(reopened, "labelCurrentValue").text(), "b.ini");
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Upload Profile Succeeded!", "Change Profile Succeeded!" }));
    // Each dialog fetches the list once when built, so list requests bracket the upload and the
    // switch.
    EXPECT_EQ(camera.Commands(6),
        (std::vector<int32_t> { kCmdGetQztEngineProfileList, kCmdSetQztProfile, kCmdGetQztEngineProfileList,
            kCmdSwitchingQztEngineProfile, kCmdGetQztEngineProfileList }));
}

TEST_F(EngineProfileDialogsTest, EmptyChoicesSendNothingAndFailuresStillClose)
{
    // With the list request refused, the current value stays "..." and a device list error is
    // reported.
    camera.unit.SetFault(SimBoard::Main, kCmdGetQztEngineProfileList, SimFault::Refuse());
    // A lookup folder that does not exist gives an empty local list, not an error.
    CChangeProfileDlgCustom dialog(camera.Context(), folder.Path() / "missing");
    EXPECT_EQ(Get<QComboBox>(dialog, "comboLocal").count(), 0);
    EXPECT_EQ(Get<QLabel>(dialog, "labelCurrentValue").text(), "...");
    // With both boxes empty, upload and change each raise the empty-profile message, send nothing
    // and leave the dialog unaccepted.
    Get<QPushButton>(dialog, "buttonUpload").click();
    Get<QPushButton>(dialog, "buttonChange").click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // An empty SimFault clears the fault, so the next dialog gets the device list.
    camera.unit.SetFault(SimBoard::Main, kCmdGetQztEngineProfileList, SimFault {});
    camera.unit.SetFault(SimBoard::Main, kCmdSwitchingQztEngineProfile, SimFault::Refuse());
    CChangeProfileDlgCustom failing(camera.Context(), folder.Path());
    // No Choose is made, yet a switch request goes out, so the device box starts on an entry.
    Get<QPushButton>(failing, "buttonChange").click();
    // A refused switch still accepts the dialog; the failure shows only as the last message.
    EXPECT_EQ(failing.result(), QDialog::Accepted);
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Cannot get profile list on device.", "Profile is empty. Please select profile.",
            "Profile is empty. Please select profile.", "Change Profile failed!" }));
    // The refused list request is still logged, so three commands appear: two list fetches and the
    // refused switch.
    EXPECT_EQ(camera.Commands(3),
        (std::vector<int32_t> {
            kCmdGetQztEngineProfileList, kCmdGetQztEngineProfileList, kCmdSwitchingQztEngineProfile }));
}

TEST_F(EngineProfileDialogsTest, UpdateChangesOnlyTheSwitchOfTheProfileText)
{
    // The comment line, the earlier section and the spaces around "=" must all survive the update;
    // only the switch value may change.
    const std::string profile = "; engine\r\n[ImageSearch]\r\nVectorBase=RawBase.vector\r\n\r\n[DSPParams]\r\n"
                                "m_iUseMissingPlateEngine = 0\r\nm_iOther=5\r\n";
    {
        // Toggled then cancelled: nothing is sent.
        DlgExportSettings dialog(camera.Context(), profile);
        // The key holds 0, so the box starts unchecked.
        EXPECT_FALSE(Get<QCheckBox>(dialog, "checkUseMissingPlate").isChecked());
        Get<QCheckBox>(dialog, "checkUseMissingPlate").click();
        Get<QPushButton>(dialog, "buttonCancel").click();
    }
    // The refused update leaves this dialog open, so the same dialog retries once the fault is
    // cleared.
    camera.unit.SetFault(SimBoard::Main, kCmdSetCurrentQztEngineProfile, SimFault::Refuse());
    DlgExportSettings dialog(camera.Context(), profile);
    Get<QCheckBox>(dialog, "checkUseMissingPlate").click();
    Get<QPushButton>(dialog, "buttonUpdate").click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    camera.unit.SetFault(SimBoard::Main, kCmdSetCurrentQztEngineProfile, SimFault {});
    Get<QPushButton>(dialog, "buttonUpdate").click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only 0 becomes 1; the " = " spacing and the CRLF endings stay as they were.
    EXPECT_EQ(UnitProfile(camera, "Default.ini"),
        "; engine\r\n[ImageSearch]\r\nVectorBase=RawBase.vector\r\n\r\n[DSPParams]\r\n"
        "m_iUseMissingPlateEngine = 1\r\nm_iOther=5\r\n");
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Update Fail !", "Update successful !" }));
    // Both attempts reach the unit, the refused one included; the cancelled dialog sent nothing.
    EXPECT_EQ(
        camera.Commands(2), (std::vector<int32_t> { kCmdSetCurrentQztEngineProfile, kCmdSetCurrentQztEngineProfile }));
}

TEST_F(EngineProfileDialogsTest, FullEditorTextIsTakenOnSaveOnly)
{
    DlgExportSettings dialog(camera.Context(), "[A]\r\nB=1\r\n");
    // The handler is registered before the Modify click, since that click opens the editor modally
    // and returns only after the handler closes it.
    WhenModal<DlgModifyParams>([](DlgModifyParams& editor) {
        auto& text = Child<QPlainTextEdit>(editor, "editText");
        // The editor shows the profile with CRLF turned into LF.
        EXPECT_EQ(text.toPlainText(), "[A]\nB=1\n");
        text.setPlainText("[DSPParams]\nm_iUseMissingPlateEngine=1\n");
        Child<QPushButton>(editor, "buttonCancel").click();
    });
    Get<QPushButton>(dialog, "buttonModify").click();
    // Cancel drops the edit, so the profile keeps its original CRLF bytes.
    EXPECT_EQ(dialog.ProfileText(), "[A]\r\nB=1\r\n");

    WhenModal<DlgModifyParams>([](DlgModifyParams& editor) {
        Child<QPlainTextEdit>(editor, "editText").setPlainText("[DSPParams]\nm_iUseMissingPlateEngine=1\n");
        Child<QPushButton>(editor, "buttonSave").click();
    });
    Get<QPushButton>(dialog, "buttonModify").click();
    // Save takes the edited text and restores CRLF to match the profile's original line endings.
    EXPECT_EQ(dialog.ProfileText(), "[DSPParams]\r\nm_iUseMissingPlateEngine=1\r\n");
    // The check box is read again from the saved text, which now holds 1.
    EXPECT_TRUE(Get<QCheckBox>(dialog, "checkUseMissingPlate").isChecked());

    // Bytes that are not UTF-8 are not put into the editor; an unchanged editor gives back the bytes.
    DlgExportSettings binary(camera.Context(), "[A]\nB=\xe9\n");
    Get<QPushButton>(binary, "buttonModify").click();
    // The whole test has raised no other message, so this one message means the editor was
    // refused.
    EXPECT_EQ(ui.Texts(Kind::Message).size(), 1);
    DlgModifyParams unchanged("[A]\r\nB=\xc2\xa0x\r\n");
    // An unedited editor gives back its bytes unchanged, both the multi-byte sequence and the CRLF
    // endings.
    EXPECT_EQ(unchanged.Text(), "[A]\r\nB=\xc2\xa0x\r\n");
    // None of these dialogs talks to the unit.
    EXPECT_TRUE(camera.Commands().empty());
}

TEST_F(EngineProfileDialogsTest, ExpertSettingsOpenerFetchesTheCurrentProfile)
{
    DialogOpeners openers;
    // Registration fills the opener table by dialog name.
    RegisterEngineProfilesDialogs(openers);
    EXPECT_TRUE(openers.Has("CChangeProfileDlgCustom"));
    WhenModal<DlgExportSettings>([](DlgExportSettings& dialog) {
        // The opener fetched the unit's current profile before showing the dialog; the default
        // profile has a DSPParams section with the switch off.
        EXPECT_NE(dialog.ProfileText().find("[DSPParams]"), std::string::npos);
        EXPECT_FALSE(Child<QCheckBox>(dialog, "checkUseMissingPlate").isChecked());
        dialog.grab().save("/work/shots/engineprofiles/DlgExportSettings.png");
        dialog.reject();
    });
    // Open reports true for a known name even though the dialog was rejected.
    EXPECT_TRUE(openers.Open("DlgExportSettings", nullptr, camera.Context()));

    camera.unit.SetFault(SimBoard::Main, kCmdGetCurrentQztEngineProfile, SimFault::Refuse());
    // With the fetch refused, Open still returns true, and the error is the only message raised.
    EXPECT_TRUE(openers.Open("DlgExportSettings", nullptr, camera.Context()));
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "ERROR: Cannot get current QztEngineProfile." });
}

} // namespace
