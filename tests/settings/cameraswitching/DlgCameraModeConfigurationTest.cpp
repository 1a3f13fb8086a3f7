/*
 * Drives the camera-mode list dialog through its widgets and checks both what it shows and the XML
 * it saves. Each test writes a settings document to a temporary CurrentCameraSetting.xml and opens
 * the dialog on that path. It then acts through clicks, keys and emitted signals, and usually
 * presses Save and re-reads the file with ZqvCameraSettingManager. Questions and messages go
 * through the fixture's ScriptedUiServices, so a test queues each Yes or No answer before the
 * action that asks, and reads the recorded texts afterwards. List 0 holds mode-0 records and list
 * 1 mode-1 records; the sample's mode-2 record shows in neither list but is still saved.
 */
#include "settings/cameraswitching/DlgCameraModeConfiguration.h"
#include "settings/cameraswitching/DlgCameraModeProfile.h"

#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;

// Builds one mode element with MaxALS fixed at 900. The name is pasted in as raw text, so the test
// names avoid quotes and angle brackets.
std::string ModeXml(const char* name, const char* enable, int mode, int minAls)
{
    return std::string("<CameraSettingALS name=\"") + name + "\" enable=\"" + enable + "\" mode=\""
        + std::to_string(mode) + "\"><MinALS>" + std::to_string(minAls) + "</MinALS><MaxALS>900</MaxALS>"
        + "</CameraSettingALS>";
}

// Modes 0, 2 (kept in place), 1 and 0 again; an unnamed one.
const std::string kDocument = "<CameraSetting><MinTimeSwitchCameraALS>20</MinTimeSwitchCameraALS>"
    + ModeXml("Day", "true", 0, 5) + ModeXml("Other", "true", 2, 0) + ModeXml("", "false", 1, 0)
    + ModeXml("Dusk", "false", 0, 3) + "</CameraSetting>";

// Holds one dialog at a time. Members are destroyed in reverse order, so the dialog goes before
// the scripted services and before the temporary folder that holds its file.
class CameraModeListTest : public testing::Test {
protected:
    // The file is written before the dialog is built on its path, and the lists are already filled
    // when this returns.
    DlgCameraModeConfiguration& Open(const std::string& document = kDocument)
    {
        TempFolder::WriteFile(Path(), document);
        dialog = std::make_unique<DlgCameraModeConfiguration>(Path());
        dialog->show();
        return *dialog;
    }
    std::filesystem::path Path() const { return folder / "CurrentCameraSetting.xml"; }
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    QListWidget& List(int k) { return Get<QListWidget>(k == 0 ? "listMode0" : "listMode1"); }
    // Renders each row as its text plus " [x]" when ticked, so one comparison checks both the
    // order and the enable state.
    QStringList Entries(int k)
    {
        QStringList entries;
        for (int i = 0; i < List(k).count(); ++i)
            entries << List(k).item(i)->text() + (List(k).item(i)->checkState() == Qt::Checked ? " [x]" : "");
        return entries;
    }
    // Clears the field, then types key by key, so the dialog sees text edits but no
    // editingFinished; a test that wants the name committed finishes editing itself.
    void TypeName(int k, const QString& text)
    {
        auto& edit = Get<QLineEdit>(k == 0 ? "editName0" : "editName1");
        edit.clear();
        QTest::keyClicks(&edit, text);
    }
    // Presses Save, expects the dialog accepted and re-reads the written file, so the result is
    // what reached disk rather than the dialog's memory.
    ZqvCameraSettingManager Saved()
    {
        Get<QPushButton>("buttonSave").click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        ZqvCameraSettingManager saved;
        EXPECT_TRUE(saved.ImportFromFile(Path()));
        return saved;
    }
    // Encodes each saved mode in file order as name/mode, plus "+" when enabled; for example, an
    // enabled mode 2 named Other becomes "Other/2+".
    static std::vector<std::string> Names(const ZqvCameraSettingManager& document)
    {
        std::vector<std::string> names;
        for (const CameraSettingALS& mode : document.m_arrCameraSettingALS)
            names.push_back(mode.m_sName + "/" + std::to_string(mode.m_iMode) + (mode.m_bEnable ? "+" : ""));
        return names;
    }

    TempFolder folder;
    ScriptedUiServices ui;
    std::unique_ptr<DlgCameraModeConfiguration> dialog;
};

TEST_F(CameraModeListTest, SplitsByModeNumberAndSavesEveryModeBack)
{
    Open();
    // Day (MinALS 5) stays ahead of Dusk (MinALS 3), as in the document.
    EXPECT_EQ(Entries(0), (QStringList { "Day [x]", "Dusk" }));
    // The unnamed mode-1 record is shown as "Name 0".
    EXPECT_EQ(Entries(1), QStringList { "Name 0" });
    EXPECT_EQ(List(0).currentRow(), 0);
    EXPECT_EQ(Get<QLineEdit>("editThreshold").text(), "20");
    // A tick of the selected entry and of another one both count.
    List(0).item(0)->setCheckState(Qt::Unchecked);
    List(1).item(0)->setCheckState(Qt::Checked);
    // Other keeps its second place among the saved records while the list entries fill the rest,
    // and the unnamed record is written under its shown name.
    EXPECT_EQ(Names(Saved()), (std::vector<std::string> { "Day/0", "Other/2+", "Dusk/0", "Name 0/1+" }));
}

TEST_F(CameraModeListTest, PlusCopiesSortsAndMinusAsks)
{
    Open();
    List(0).setCurrentRow(1); // Dusk, MinALS 3
    EXPECT_EQ(Get<QLineEdit>("editName0").text(), "Dusk");
    // Only the list text follows the typing; without editingFinished the record keeps "Dusk".
    TypeName(0, "DUSK");
    EXPECT_EQ(List(0).item(1)->text(), "DUSK"); // shown while typing, not yet the record's
    Get<QPushButton>("buttonPlus0").click();
    // The copy takes the typed name plus "-Copy" and Dusk's MinALS 3. Adding re-sorts the list, so
    // both MinALS-3 entries go ahead of Day's 5, with "DUSK-Copy" before "Dusk". The original
    // shows its stored name again.
    EXPECT_EQ(Entries(0), (QStringList { "DUSK-Copy", "Dusk", "Day [x]" }));
    Get<QPushButton>("buttonPlus0").click();
    // After the copy the name field is empty, so a second press is refused with a message and adds
    // nothing.
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Name can not be empty" });

    // Asks no question; the only Yes/No text recorded below comes from the Delete key.
    Get<QPushButton>("buttonMinus0").click(); // nothing selected
    List(0).setCurrentRow(2);
    ui.QueueAnswer(Answer::Yes);
    // Delete in the list acts like minus and asks first; the queued Yes lets it remove Day.
    QTest::keyClick(&List(0), Qt::Key_Delete);
    EXPECT_EQ(Entries(0), (QStringList { "DUSK-Copy", "Dusk" }));
    EXPECT_EQ(ui.Texts(Kind::YesNo), QStringList { "Are you sure you want to delete it?" });
    EXPECT_EQ(ui.Calls().back().title, "");

    // "+" in an empty list makes a default mode with the list's number.
    List(1).setCurrentRow(0);
    ui.QueueAnswer(Answer::Yes);
    Get<QPushButton>("buttonMinus1").click();
    TypeName(1, "Night");
    // With list 1 emptied, plus builds a record from defaults instead of copying: mode 1 from the
    // list, MaxALS 65000, and the name from the field.
    Get<QPushButton>("buttonPlus1").click();
    const ZqvCameraSettingManager saved = Saved();
    // Day and the unnamed record are gone and two were added, so four remain, with Night written
    // last.
    ASSERT_EQ(saved.m_arrCameraSettingALS.size(), 4u);
    EXPECT_EQ(saved.m_arrCameraSettingALS[3].m_sName, "Night");
    EXPECT_EQ(saved.m_arrCameraSettingALS[3].m_iMode, 1);
    EXPECT_EQ(saved.m_arrCameraSettingALS[3].m_iMaxALS, 65000);
}

// Both questions: Yes and No without a caption, Yes preselected; No changes nothing.
TEST_F(CameraModeListTest, QuestionsHaveNoCaptionAndNoKeepsTheModes)
{
    Open();
    List(0).setCurrentRow(0);
    ui.QueueAnswer(Answer::No);
    Get<QPushButton>("buttonMinus0").click();
    ui.QueueAnswer(Answer::No);
    // The No answer stops the import before any file chooser opens.
    Get<QPushButton>("buttonImport").click();
    EXPECT_EQ(Entries(0), (QStringList { "Day [x]", "Dusk" }));
    std::vector<UiServices::Question> expected;
    for (const char* text :
        { "Are you sure you want to delete it?", "Importing will erase the current camera modes. Are you sure?" })
        expected.push_back({ .text = text,
            .buttons = UiServices::Buttons::YesNo,
            .preselected = Answer::Yes,
            .icon = UiServices::Icon::Question,
            .untitled = true });
    EXPECT_EQ(ui.Questions(), expected);
    EXPECT_EQ(ui.Calls().size(), 2u); // no chooser
}

TEST_F(CameraModeListTest, RenameThresholdAndDeselect)
{
    Open();
    List(1).setCurrentRow(0);
    TypeName(1, "Night");
    // Finishing the edit commits "Night" to the list-1 record.
    Get<QLineEdit>("editName1").editingFinished();
    auto& threshold = Get<QLineEdit>("editThreshold");
    threshold.clear();
    QTest::keyClicks(&threshold, "0");
    // A threshold of 0 is refused with a message, and the field falls back to 10, not to the
    // loaded 20; 10 is the value that gets saved.
    emit threshold.editingFinished();
    EXPECT_EQ(threshold.text(), "10");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Invalid value !" });

    // A click on the entry already selected clears the selection after a moment.
    List(0).setCurrentRow(0);
    const QRect rect = List(0).visualItemRect(List(0).item(0));
    QTest::mouseClick(List(0).viewport(), Qt::LeftButton, {}, rect.center() + QPoint(20, 0));
    // The deselection comes after a delay, so the test waits up to 5000 ms for currentRow to reach
    // -1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return List(0).currentRow() == -1; }, 5000));

    const ZqvCameraSettingManager saved = Saved();
    EXPECT_EQ(saved.m_iMinTimeSwitchCameraALS, 10);
    // The renamed list-1 record is written last.
    EXPECT_EQ(saved.m_arrCameraSettingALS.back().m_sName, "Night");
}

// A name that is not UTF-8 shows read as Windows-1252; left or copied unchanged, it keeps its bytes.
TEST_F(CameraModeListTest, AnEightBitNameKeepsItsBytes)
{
    // The second name ends in a byte that is not valid UTF-8 on its own.
    Open("<CameraSetting>" + ModeXml("Day", "true", 0, 3) + ModeXml("unit-\xC4", "false", 0, 5) + "</CameraSetting>");
    const QString shown = QString::fromUtf8("unit-\xC3\x84");
    EXPECT_EQ(Entries(0), (QStringList { "Day [x]", shown }));
    List(0).setCurrentRow(1);
    auto& name = Get<QLineEdit>("editName0");
    EXPECT_EQ(name.text(), shown);
    // Return finishes editing with the text unchanged, and the stored bytes must survive that.
    QTest::keyClick(&name, Qt::Key_Return);
    Get<QPushButton>("buttonPlus0").click();
    // Both unit entries have MinALS 5; the copy sorts after the original, and its name keeps the
    // original bytes with "-Copy" appended.
    EXPECT_EQ(Entries(0), (QStringList { "Day [x]", shown, shown + "-Copy" }));
    EXPECT_EQ(Names(Saved()), (std::vector<std::string> { "Day/0+", "unit-\xC4/0", "unit-\xC4-Copy/0" }));
}

TEST_F(CameraModeListTest, ImportReplacesOnlyWhenItReads)
{
    Open();
    TempFolder::WriteFile(folder / "bad.xml", "nothing");
    TempFolder::WriteFile(folder / "other.xml", "<CameraSetting>" + ModeXml("Only", "true", 1, 0) + "</CameraSetting>");
    // The first answer is No, so no file is asked for and nothing changes.
    ui.QueueAnswer(Answer::No);
    Get<QPushButton>("buttonImport").click();
    ui.QueueAnswer(Answer::Yes);
    // The chooser returns the unreadable file: one message appears, and both list-0 entries stay.
    ui.QueueChoice(QString::fromStdString((folder / "bad.xml").string()));
    Get<QPushButton>("buttonImport").click();
    EXPECT_EQ(Entries(0).size(), 2);
    ui.QueueAnswer(Answer::Yes);
    ui.QueueChoice(QString::fromStdString((folder / "other.xml").string()));
    // A readable file replaces every mode, the mode-2 record included, as the saved names confirm.
    Get<QPushButton>("buttonImport").click();
    EXPECT_EQ(Entries(0), QStringList {});
    EXPECT_EQ(Entries(1), QStringList { "Only [x]" });
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Cannot read the camera setting file. Nothing was changed." });
    EXPECT_EQ(Names(Saved()), (std::vector<std::string> { "Only/1+" }));
}

TEST_F(CameraModeListTest, DoubleClickEditsTheModeInTheProfileEditor)
{
    Open();
    // The editor is scripted before the double-click that opens it; its title is the mode's name.
    WhenModal<DlgCameraModeProfile>([](DlgCameraModeProfile& editor) {
        EXPECT_EQ(editor.windowTitle(), "Dusk");
        Child<QCheckBox>(editor, "checkEnable").setChecked(true);
        auto& min = Child<QLineEdit>(editor, "editMin");
        min.setText("4");
        emit min.editingFinished();
        Child<QPushButton>(editor, "buttonSave").click();
    });
    // Row 1 is Dusk; saving the editor writes the enable flag and MinALS 4 back to the record.
    emit List(0).itemDoubleClicked(List(0).item(1));
    EXPECT_EQ(Entries(0), (QStringList { "Dusk [x]", "Day [x]" })); // sorted by the new MinALS
    WhenModal<DlgCameraModeProfile>([](DlgCameraModeProfile& editor) {
        Child<QCheckBox>(editor, "checkEnable").setChecked(false);
        Child<QPushButton>(editor, "buttonCancel").click();
    });
    // Cancel discards the unticked checkbox, so Dusk stays enabled.
    emit List(0).itemDoubleClicked(List(0).item(0));
    EXPECT_EQ(Entries(0), (QStringList { "Dusk [x]", "Day [x]" }));
}

} // namespace
