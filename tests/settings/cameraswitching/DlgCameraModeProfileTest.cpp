/*
 * Exercises the single-mode editor dialog directly on an in-memory CameraSettingALS, with no file
 * involved. Each test opens the dialog on SampleMode or a variant, drives its tables, line edits,
 * combos and slider, and reads the edited record back through Mode(). Tables list entries in
 * reverse of stored order, and selecting a row loads it into the edit fields. Exposure and static
 * edits apply to the selected entry as they are typed, while commands commit on Return or Escape.
 * Questions and messages are queued and recorded by the fixture's ScriptedUiServices.
 */
#include "settings/cameraswitching/DlgCameraModeProfile.h"

#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;
// Register ids that the exposure table reads as a row's shutter and gain values.
constexpr int32_t kShutter = 0x9A200A;
constexpr int32_t kGain = 0x9A2009;

// The first profile has an IR list with shutter 300, gain 4 and an extra register 77, plus a
// colour list holding only a shutter; the second profile is empty. The static IR list holds the
// same entry twice, so a test can check that an edit touches only the selected one.
CameraSettingALS SampleMode()
{
    CameraSettingALS mode;
    mode.m_sName = "Night";
    mode.m_iMinALS = 100;
    mode.m_iMaxALS = 5000;
    mode.m_arrM0Setting = { "A", "B", "C" };
    CameraSettingProfile both;
    both.m_arrIRSetting = { { kShutter, 300 }, { kGain, 4 }, { 77, 1 } };
    both.m_arrColorSetting = { { kShutter, 9 } };
    both.m_iTimeSwitching = 40;
    mode.m_arrProfile = { both, CameraSettingProfile() };
    mode.m_staticProfile.m_arrIRSetting = { { 1000, 1 }, { 1000, 1 } };
    mode.m_staticProfile.m_arrColorSetting = { { 1001, 0 } };
    return mode;
}

class CameraModeProfileTest : public testing::Test {
protected:
    // Replaces any previous dialog, which is destroyed once the new one is built, so the question
    // test can reopen inside its loop.
    DlgCameraModeProfile& Open(const CameraSettingALS& mode = SampleMode())
    {
        dialog = std::make_unique<DlgCameraModeProfile>(mode);
        dialog->show();
        return *dialog;
    }
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    // Collects one row's cell texts from left to right.
    QStringList Row(const char* table, int row)
    {
        QStringList cells;
        auto& widget = Get<QTableWidget>(table);
        for (int column = 0; column < widget.columnCount(); ++column)
            cells << widget.item(row, column)->text();
        return cells;
    }
    // Joins each row with "|" so a whole table compares as one list, for example "IR|300|4".
    QStringList Column(const char* table)
    {
        QStringList cells;
        for (int row = 0; row < Get<QTableWidget>(table).rowCount(); ++row)
            cells << Row(table, row).join("|");
        return cells;
    }

    ScriptedUiServices ui;
    std::unique_ptr<DlgCameraModeProfile> dialog;
};

TEST_F(CameraModeProfileTest, ShowsTheModeWithNewestRowsFirst)
{
    Open();
    EXPECT_EQ(dialog->windowTitle(), "Night");
    EXPECT_EQ(Get<QSlider>("sliderMax").value(), 5000);
    EXPECT_EQ(Get<QLineEdit>("editMin").text(), "100");
    // Stored order is A, B, C; the table shows it reversed.
    EXPECT_EQ(Column("tableCommands"), (QStringList { "C", "B", "A" }));
    EXPECT_EQ(Column("tableExposure"), QStringList { "IR|300|4" }); // the empty profile has no row
    // Stored as IR (1000,1), (1000,1) and then colour (1001,0); shown reversed, so the colour
    // entry is on top as OV.
    EXPECT_EQ(
        Column("tableStatic"), (QStringList { "OV|Color In Mono|0", "IR|Auto Exposure|1", "IR|Auto Exposure|1" }));
}

// A name that is not UTF-8 is the caption read as Windows-1252.
TEST_F(CameraModeProfileTest, AnEightBitNameIsTheCaptionReadAsWindows1252)
{
    CameraSettingALS mode = SampleMode();
    mode.m_sName = "unit-\xC4";
    Open(mode);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("unit-\xC3\x84"));
    Get<QPushButton>("buttonSave").click();
    // Save keeps the original byte rather than the re-encoded caption.
    EXPECT_EQ(dialog->Mode().m_sName, "unit-\xC4");
}

TEST_F(CameraModeProfileTest, CommandsAreEditedByRowAndRefusedWithASeparator)
{
    Open();
    auto& field = Get<QLineEdit>("editCommand");
    Get<QTableWidget>("tableCommands").selectRow(0);
    // Row 0 is the newest command, C.
    EXPECT_EQ(field.text(), "C");
    field.setText("C2");
    // Return replaces the selected command in place and clears the field.
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), "");
    Get<QTableWidget>("tableCommands").selectRow(2);
    // Delete on the table removes the selected command, A.
    QTest::keyClick(&Get<QTableWidget>("tableCommands"), Qt::Key_Delete);
    field.setFocus();
    // The field refuses the ';' keystroke, so the command committed is "DE".
    QTest::keyClicks(&field, "D;E");
    QTest::keyClick(&field, Qt::Key_Escape); // commits, never closes
    EXPECT_TRUE(dialog->isVisible());
    // Nothing is selected now, so Delete only shows a message.
    QTest::keyClick(&Get<QTableWidget>("tableCommands"), Qt::Key_Delete);
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Please select at least 1 record to delete." });
    // In stored order, A is removed, C2 sits in C's place and DE is appended.
    EXPECT_EQ(dialog->Mode().m_arrM0Setting, (std::vector<std::string> { "B", "C2", "DE" }));
}

TEST_F(CameraModeProfileTest, ExposureRowsReplaceTheirOwnProfile)
{
    Open();
    Get<QTableWidget>("tableExposure").selectRow(0);
    EXPECT_EQ(Get<QLineEdit>("editShutter").text(), "300");
    Get<QComboBox>("comboExposureView").setCurrentIndex(1); // OV
    Get<QLineEdit>("editGain").setText("6");
    // Switching the view to OV and changing the gain rebuilds profile 0 from the fields. Its IR
    // list, with register 77, is emptied, the colour list becomes shutter 300 and gain 6, and
    // TimeSwitching 40 is kept.
    const CameraSettingProfile& edited = dialog->Mode().m_arrProfile[0];
    EXPECT_TRUE(edited.m_arrIRSetting.empty());
    EXPECT_EQ(edited.m_arrColorSetting, (SensorRegisterList { { kShutter, 300 }, { kGain, 6 } }));
    EXPECT_EQ(edited.m_iTimeSwitching, 40);
    EXPECT_EQ(Column("tableExposure"), QStringList { "OV|300|6" });

    Get<QTableWidget>("tableExposure").clearSelection();
    // Clearing the selection resets the view to IR.
    EXPECT_EQ(Get<QComboBox>("comboExposureView").currentText(), "IR");
    Get<QComboBox>("comboExposureView").setCurrentIndex(1);
    Get<QLineEdit>("editShutter").setText("");
    // An empty shutter is refused by a message before any question is asked.
    Get<QPushButton>("buttonExposurePlus").click();
    Get<QLineEdit>("editShutter").setText("800");
    Get<QLineEdit>("editGain").setText("2");
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonExposurePlus").click();
    EXPECT_EQ(Column("tableExposure"), (QStringList { "OV|800|2", "OV|300|6" }));
    // The new profile is appended as index 2 with TimeSwitching 1 and NumFrameSwitching 10,
    // although the table shows it at the top.
    const CameraSettingProfile& added = dialog->Mode().m_arrProfile[2];
    EXPECT_EQ(added.m_arrColorSetting, (SensorRegisterList { { kShutter, 800 }, { kGain, 2 } }));
    EXPECT_EQ(added.m_iTimeSwitching, 1);
    EXPECT_EQ(added.m_iNumFrameSwitching, 10);

    // Row 1 is now the edited profile 0. Removing it leaves the empty profile and the new one, and
    // only the new one has a row.
    Get<QTableWidget>("tableExposure").selectRow(1);
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonExposureMinus").click();
    ASSERT_EQ(dialog->Mode().m_arrProfile.size(), 2u);
    EXPECT_EQ(Column("tableExposure"), QStringList { "OV|800|2" });
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Shutter or Gain value can not be empty" });
    EXPECT_EQ(ui.Texts(Kind::YesNo),
        (QStringList { "Are you sure you want to create new exposure?", "Are you sure you want to delete it?" }));
}

// The exposure and static questions: Yes and No without a caption, Yes preselected; No changes nothing.
TEST_F(CameraModeProfileTest, QuestionsHaveNoCaptionAndNoChangesNothing)
{
    // A row of -1 leaves nothing selected for the plus buttons; 0 selects the top row for the
    // minus buttons.
    struct Case {
        const char* name;
        const char* table;
        int row; // selected, or -1
        const char* button;
        const char* question;
    };
    for (const Case& c : {
             Case { "exposure +", "tableExposure", -1, "buttonExposurePlus",
                 "Are you sure you want to create new exposure?" },
             Case { "exposure -", "tableExposure", 0, "buttonExposureMinus", "Are you sure you want to delete it?" },
             Case { "static +", "tableStatic", -1, "buttonStaticPlus", "Are you sure you want to create new exposure?" },
             Case { "static -", "tableStatic", 0, "buttonStaticMinus", "Are you sure you want to delete it?" },
         }) {
        SCOPED_TRACE(c.name);
        // Each case reopens on a fresh SampleMode. The services carry over between cases, so
        // questions are counted from the size before the click.
        Open();
        // Every field gets a valid value so each button reaches its question instead of stopping
        // at an empty-field message.
        Get<QLineEdit>("editShutter").setText("800");
        Get<QLineEdit>("editGain").setText("2");
        Get<QLineEdit>("editStaticValue").setText("70");
        if (c.row >= 0)
            Get<QTableWidget>(c.table).selectRow(c.row);
        const QStringList before = Column(c.table);
        const std::size_t asked = ui.Questions().size();
        ui.QueueAnswer(Answer::No);
        Get<QPushButton>(c.button).click();
        ASSERT_EQ(ui.Questions().size(), asked + 1);
        EXPECT_EQ(ui.Questions().back(),
            (UiServices::Question { .text = c.question,
                .buttons = UiServices::Buttons::YesNo,
                .preselected = Answer::Yes,
                .icon = UiServices::Icon::Question,
                .untitled = true }));
        EXPECT_EQ(Column(c.table), before);
        EXPECT_EQ(dialog->Mode().m_arrProfile.size(), 2u);
        EXPECT_EQ(dialog->Mode().m_staticProfile.m_arrColorSetting, (SensorRegisterList { { 1001, 0 } }));
    }
}

TEST_F(CameraModeProfileTest, StaticEditsChangeOnlyTheirOwnEntry)
{
    Open();
    Get<QTableWidget>("tableStatic").selectRow(2); // the first (1000, 1) of the IR list
    EXPECT_EQ(Get<QComboBox>("comboStaticRegister").currentText(), "Auto Exposure");
    // Only the selected duplicate changes to 5.
    Get<QLineEdit>("editStaticValue").setText("5");
    EXPECT_EQ(dialog->Mode().m_staticProfile.m_arrIRSetting, (SensorRegisterList { { 1000, 5 }, { 1000, 1 } }));
    Get<QComboBox>("comboStaticRegister").setCurrentText("Gain");
    // Changing the register and then the view moves the selected entry out of the IR list and onto
    // the end of the colour list as (gain, 5).
    Get<QComboBox>("comboStaticView").setCurrentIndex(1);
    EXPECT_EQ(dialog->Mode().m_staticProfile.m_arrIRSetting, (SensorRegisterList { { 1000, 1 } }));
    EXPECT_EQ(dialog->Mode().m_staticProfile.m_arrColorSetting, (SensorRegisterList { { 1001, 0 }, { kGain, 5 } }));

    Get<QTableWidget>("tableStatic").clearSelection();
    Get<QComboBox>("comboStaticRegister").setCurrentText("Shutter");
    Get<QLineEdit>("editStaticValue").setText("70");
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonStaticPlus").click();
    // The new static entry appears at the top of the table, in the IR view.
    EXPECT_EQ(Row("tableStatic", 0), (QStringList { "IR", "Shutter", "70" }));
    Get<QTableWidget>("tableStatic").selectRow(0);
    ui.QueueAnswer(Answer::Yes);
    // Delete removes it again, leaving the IR list as it was after the move.
    QTest::keyClick(&Get<QTableWidget>("tableStatic"), Qt::Key_Delete);
    EXPECT_EQ(dialog->Mode().m_staticProfile.m_arrIRSetting, (SensorRegisterList { { 1000, 1 } }));
}

TEST_F(CameraModeProfileTest, LightRangeRefusesCrossedValues)
{
    Open();
    // 50 is below the minimum of 100, so the slider snaps back to 100 and the max field follows.
    Get<QSlider>("sliderMax").setValue(50);
    EXPECT_EQ(Get<QSlider>("sliderMax").value(), 100);
    EXPECT_EQ(Get<QLineEdit>("editMax").text(), "100");
    auto& max = Get<QLineEdit>("editMax");
    // 2,000,000 is stored as typed, while the slider shows 1,000,000.
    max.setText("2000000");
    emit max.editingFinished();
    EXPECT_EQ(dialog->Mode().m_iMaxALS, 2000000);
    EXPECT_EQ(Get<QSlider>("sliderMax").value(), 1000000);
    auto& min = Get<QLineEdit>("editMin");
    // A minimum above the maximum is refused, and the field reverts to 100.
    min.setText("3000000");
    emit min.editingFinished();
    EXPECT_EQ(min.text(), "100");
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Not proper value", "Not proper value" }));
    // The checkbox writes m_bEnable at once, before Save.
    Get<QCheckBox>("checkEnable").setChecked(true);
    EXPECT_TRUE(dialog->Mode().m_bEnable);
    Get<QPushButton>("buttonSave").click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

} // namespace
