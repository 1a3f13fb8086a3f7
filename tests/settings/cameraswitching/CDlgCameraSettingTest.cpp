/*
 * Drives the camera-setting editor dialog through its named child widgets and checks what it shows
 * and the XML it writes to CurrentCameraSetting.xml in a temporary folder. The fixture opens the
 * dialog on an optional document, types into line edits, clicks buttons and reads table columns.
 * ScriptedUiServices records each message and question and returns queued answers and file
 * choices, and WhenModal answers the register picker that a click opens. Get, Click and Type look
 * up children of the current dialog, so each test opens a dialog before using them.
 */
#include "settings/cameraswitching/CDlgCameraSetting.h"
#include "settings/cameraswitching/CDlgDetailSensorSetting.h"

#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScreenReader.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = ScriptedUiServices::Kind;
using Answer = UiServices::Answer;

// The exact bytes the editor writes after the first test adds one camera with the M0 command X1
// and one profile. The editor's defaults show here: empty name, enable false, mode 0,
// MinTimeSwitchCameraALS 10, TimeSwitching 20 and NumFrameSwitching 3. The import test also uses
// it as an import source and as the expected export text.
const std::string kAddedCamera = "<CameraSetting>\n"
                                 "\t<MinTimeSwitchCameraALS>10</MinTimeSwitchCameraALS>\n"
                                 "\t<CameraSettingALS name=\"\" enable=\"false\" mode=\"0\">\n"
                                 "\t\t<MinALS>100</MinALS>\n"
                                 "\t\t<MaxALS>100</MaxALS>\n"
                                 "\t\t<M0Setting>X1;</M0Setting>\n"
                                 "\t\t<StaticProfile>\n"
                                 "\t\t\t<IRSensorSetting></IRSensorSetting>\n"
                                 "\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
                                 "\t\t</StaticProfile>\n"
                                 "\t\t<Profile>\n"
                                 "\t\t\t<IRSensorSetting>65538=90;</IRSensorSetting>\n"
                                 "\t\t\t<ColorSensorSetting></ColorSensorSetting>\n"
                                 "\t\t\t<TimeSwitching>20</TimeSwitching>\n"
                                 "\t\t\t<NumFrameSwitching>3</NumFrameSwitching>\n"
                                 "\t\t</Profile>\n"
                                 "\t</CameraSettingALS>\n"
                                 "</CameraSetting>\n";

// A camera with fields the editor never shows, a profile holding a register outside the table.
const std::string kNamedCamera
    = "<CameraSetting><MinTimeSwitchCameraALS>30</MinTimeSwitchCameraALS>"
      "<CameraSettingALS name=\"Day &amp; night\" enable=\"true\" mode=\"1\">"
      "<MinALS>5</MinALS><MaxALS>50</MaxALS><M0Setting>on;</M0Setting>"
      "<StaticProfile><IRSensorSetting>1=2;</IRSensorSetting></StaticProfile>"
      "<Profile><IRSensorSetting>12345=7;</IRSensorSetting><ColorSensorSetting/>"
      "<TimeSwitching>400</TimeSwitching><NumFrameSwitching>4</NumFrameSwitching></Profile>"
      "</CameraSettingALS>"
      "<CameraSettingALS name=\"second\"><MinALS>0</MinALS><MaxALS>1</MaxALS></CameraSettingALS>"
      "</CameraSetting>";

// Holds the temp folder, the scripted UI services and the dialog under test for one test. Because
// ui outlives every dialog a test opens, its recorded texts and questions accumulate across
// reopenings, and the confirmation tests count on that.
class CameraSettingEditorTest : public testing::Test {
protected:
    // Writes the document only when one is given, so an empty string still writes an empty file
    // while no argument leaves Path() as it is. Assigning the new dialog destroys any dialog
    // opened earlier in the test.
    CDlgCameraSetting& Open(const std::optional<std::string>& document = std::nullopt)
    {
        if (document)
            TempFolder::WriteFile(Path(), *document);
        dialog = std::make_unique<CDlgCameraSetting>(Path());
        dialog->show();
        return *dialog;
    }
    std::filesystem::path Path() const { return folder / "CurrentCameraSetting.xml"; }
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    void Click(const char* name) { Get<QPushButton>(name).click(); }
    // Clears the edit, then types key by key so the editor's entry filter applies, which is how
    // the ';' in "X;1" is dropped. Neither clear() nor typing nothing emits textEdited, so for
    // empty text the signal is raised by hand; otherwise the editor would not see the field
    // emptied.
    void Type(const char* name, const QString& text)
    {
        auto& edit = Get<QLineEdit>(name);
        edit.clear();
        QTest::keyClicks(&edit, text);
        if (text.isEmpty())
            emit edit.textEdited(QString());
    }
    void SelectRow(const char* table, int row) { Get<QTableWidget>(table).selectRow(row); }
    // Reads one column's item texts from top to bottom and requires every cell of that column to
    // hold an item.
    QStringList Column(const char* table, int column = 0)
    {
        QStringList texts;
        auto& widget = Get<QTableWidget>(table);
        for (int row = 0; row < widget.rowCount(); ++row)
            texts << widget.item(row, column)->text();
        return texts;
    }
    // Answers the register picker that the next click opens.
    static void Pick(const QString& name, const QString& value)
    {
        // WhenModal polls for the picker, so Pick must be called before the click that opens it.
        // An empty name leaves the combo's current choice as it is. If the picker is still visible
        // after OK, as when Add refuses a missing register, it is rejected so that the click's
        // modal loop returns.
        WhenModal<CDlgDetailSensorSetting>([name, value](CDlgDetailSensorSetting& picker) {
            auto& combo = Child<QComboBox>(picker, "comboRegister");
            if (!name.isEmpty())
                combo.setCurrentIndex(combo.findText(name));
            Child<QLineEdit>(picker, "editValue").setText(value);
            picker.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            if (picker.isVisible())
                picker.reject();
        });
    }

    TempFolder folder;
    ScriptedUiServices ui;
    std::unique_ptr<CDlgCameraSetting> dialog;
};

TEST_F(CameraSettingEditorTest, AddsACameraWithM0AndProfileAndAppliesIt)
{
    Open();
    EXPECT_EQ(Get<QTableWidget>("tableCamera").rowCount(), 0);
    // While a camera is being added, the Delete button turns into Save. Everything that could
    // leave the half-made camera is locked: Add is hidden, and Apply, Import and the camera table
    // are disabled.
    Click("buttonCameraAdd");
    EXPECT_EQ(Get<QPushButton>("buttonCameraDelete").text(), "Save Camera");
    EXPECT_EQ(ScreenReaderName(&Get<QPushButton>("buttonCameraDelete")), "Save Camera");
    EXPECT_TRUE(Get<QPushButton>("buttonCameraAdd").isHidden());
    EXPECT_FALSE(Get<QPushButton>("buttonApply").isEnabled());
    EXPECT_FALSE(Get<QPushButton>("buttonImport").isEnabled());
    EXPECT_FALSE(Get<QTableWidget>("tableCamera").isEnabled());

    Click("buttonM0Add");
    Type("editM0", "X;1"); // ";" is refused at entry
    EXPECT_EQ(Get<QLineEdit>("editM0").text(), "X1");
    EXPECT_EQ(ScreenReaderName(&Get<QPushButton>("buttonM0Delete")), "Save M0");
    // The M0 Delete button also doubles as Save while an M0 command is edited, and it goes back to
    // Delete once the command is saved.
    Click("buttonM0Delete");
    EXPECT_EQ(ScreenReaderName(&Get<QPushButton>("buttonM0Delete")), "Delete");
    EXPECT_EQ(Column("tableM0"), QStringList { "X1" });

    Click("buttonProfileAdd");
    // A new profile starts with 3 frames, which is the NumFrameSwitching that kAddedCamera
    // expects.
    EXPECT_EQ(Get<QLineEdit>("editFrames").text(), "3");
    Pick("ROTATION", "90");
    Click("buttonIRAdd");
    EXPECT_EQ(Column("tableIR"), QStringList { "ROTATION" });
    EXPECT_EQ(ScreenReaderName(&Get<QPushButton>("buttonProfileDelete")), "Save Profile");
    Click("buttonProfileDelete");
    EXPECT_EQ(Column("tableProfile"), QStringList { "Profile000" });

    // Three save attempts trace the validation. Min 200 with an empty Max gives the empty-field
    // message. Min 200 with Max 100 gives the order message. Min 100 with Max 100 saves, since
    // equal bounds pass.
    Type("editMinALS", "200");
    Type("editMaxALS", "");
    Click("buttonCameraDelete");
    Type("editMaxALS", "100");
    Click("buttonCameraDelete");
    Type("editMinALS", "100");
    Click("buttonCameraDelete");
    EXPECT_EQ(ui.Texts(Kind::Message), (QStringList { "Min, Max can not empty.", "Min can not be larger Max." }));
    EXPECT_EQ(Column("tableCamera"), QStringList { "Camera000" });
    EXPECT_TRUE(Get<QPushButton>("buttonApply").isEnabled());

    // Apply accepts the dialog and writes the file, which must match kAddedCamera byte for byte.
    Click("buttonApply");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(TempFolder::ReadFile(Path()), kAddedCamera);
}

TEST_F(CameraSettingEditorTest, EditKeepsUnshownFieldsAndTheRowsOwnRegister)
{
    // Opening selects the first camera and its first profile, so the Edit clicks below act on them
    // without an explicit selection.
    Open(kNamedCamera);
    EXPECT_EQ(Column("tableCamera"), (QStringList { "Camera000", "Camera001" }));
    // M0 commands are shown wrapped in angle brackets, while the file stores "on;".
    EXPECT_EQ(Column("tableM0"), QStringList { "<on>" });
    EXPECT_EQ(Column("tableIR", 0), QStringList { "" }); // 12345 is not in the table
    Click("buttonCameraEdit");
    Click("buttonProfileEdit");
    SelectRow("tableIR", 0);
    Pick("", "8"); // no register chosen: the row keeps 12345
    Click("buttonIREdit");
    Pick("", "1"); // Add needs a choice: refused, then cancelled
    Click("buttonIRAdd");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Please select a register." });
    // The profile is saved before the camera and the camera before Apply, because each nested edit
    // reaches the camera only through its own save.
    Click("buttonProfileDelete");
    Type("editMaxALS", "60");
    Click("buttonCameraDelete");
    Click("buttonApply");

    // Reading the written file back checks that the fields the editor never shows survive an edit,
    // and that the second camera is still present. Those fields are the name with its escaped
    // ampersand, enable, mode, the static profile and MinTimeSwitchCameraALS.
    ZqvCameraSettingManager written;
    ASSERT_TRUE(written.ImportFromFile(Path()));
    ASSERT_EQ(written.m_arrCameraSettingALS.size(), 2u);
    const CameraSettingALS& camera = written.m_arrCameraSettingALS[0];
    EXPECT_EQ(camera.m_sName, "Day & night");
    EXPECT_TRUE(camera.m_bEnable);
    EXPECT_EQ(camera.m_iMode, 1);
    EXPECT_EQ(camera.m_iMaxALS, 60);
    EXPECT_EQ(camera.m_staticProfile.m_arrIRSetting, (SensorRegisterList { { 1, 2 } }));
    ASSERT_EQ(camera.m_arrProfile.size(), 1u);
    EXPECT_EQ(camera.m_arrProfile[0].m_arrIRSetting, (SensorRegisterList { { 12345, 8 } }));
    EXPECT_EQ(camera.m_arrProfile[0].m_iTimeSwitching, 400);
    EXPECT_EQ(written.m_iMinTimeSwitchCameraALS, 30);
}

TEST_F(CameraSettingEditorTest, DeletesAfterConfirmation)
{
    // The first answer, No, keeps both cameras. The Yes then deletes the first camera, and the
    // remaining one is listed again as Camera000 because rows are named by position.
    Open(kNamedCamera);
    ui.QueueAnswer(Answer::No);
    Click("buttonCameraDelete");
    ui.QueueAnswer(Answer::Yes);
    Click("buttonCameraDelete");
    EXPECT_EQ(Column("tableCamera"), QStringList { "Camera000" });
    EXPECT_EQ(Get<QTableWidget>("tableM0").rowCount(), 0); // the first camera deleted: nothing selected
    EXPECT_EQ(ui.Texts(Kind::YesNo),
        (QStringList { "Are you sure to delete this camera?", "Are you sure to delete this camera?" }));
    Click("buttonCameraEdit"); // no selection: nothing happens
    EXPECT_EQ(Get<QPushButton>("buttonCameraDelete").text(), "Delete");
}

// Each "Delete" asks Yes and No under the program's title, Yes preselected; No deletes nothing.
TEST_F(CameraSettingEditorTest, DeleteQuestionsAreYesNoAndNoKeepsTheRow)
{
    // `before` holds the buttons that enter edit mode so the inner table fills. `table` and
    // `button` hold the rows and the Delete under test, and `question` is the expected text.
    struct Case {
        std::vector<const char*> before; // clicked first
        const char* table;
        const char* button;
        const char* question;
    };
    for (const Case& c : {
             Case { {}, "tableCamera", "buttonCameraDelete", "Are you sure to delete this camera?" },
             Case { { "buttonCameraEdit" }, "tableM0", "buttonM0Delete", "Are you sure to delete this detail M0?" },
             Case { { "buttonCameraEdit" }, "tableProfile", "buttonProfileDelete",
                 "Are you sure to delete this profile?" },
             Case { { "buttonCameraEdit", "buttonProfileEdit" }, "tableIR", "buttonIRDelete",
                 "Are you sure to delete this detail IR?" },
         }) {
        SCOPED_TRACE(c.button);
        Open(kNamedCamera);
        for (const char* button : c.before)
            Click(button);
        // The selection is cleared and then row 0 selected, so Delete sees exactly one selected
        // row whatever opening or the earlier clicks selected.
        Get<QTableWidget>(c.table).clearSelection();
        SelectRow(c.table, 0);
        const int rows = Get<QTableWidget>(c.table).rowCount();
        // The count is taken before the click because ui keeps the questions of earlier loop
        // rounds; each round opens a fresh dialog but reuses the same ui.
        const std::size_t asked = ui.Questions().size();
        ui.QueueAnswer(Answer::No);
        Click(c.button);
        ASSERT_EQ(ui.Questions().size(), asked + 1);
        EXPECT_EQ(ui.Questions().back(),
            (UiServices::Question { .text = c.question,
                .title = "",
                .buttons = UiServices::Buttons::YesNo,
                .preselected = Answer::Yes,
                .icon = UiServices::Icon::Question,
                .untitled = false }));
        EXPECT_EQ(Get<QTableWidget>(c.table).rowCount(), rows);
    }
}

// `adding` chooses Add or Edit before closing, and `answer` is the queued reply to the close
// question. `open`, `accepted` and `written` are the expected visibility, whether the result is
// Accepted, and whether the file differs from kNamedCamera.
struct CloseCase {
    const char* name;
    bool adding;
    Answer answer;
    bool open;
    bool accepted;
    bool written;
};

class CameraSettingClose : public CameraSettingEditorTest, public testing::WithParamInterface<CloseCase> { };

// Yes saves the half-edited camera, applies it and closes with Accepted. No closes without
// accepting or writing. Cancel keeps the dialog open.
TEST_P(CameraSettingClose, AsksWhileACameraIsEdited)
{
    const CloseCase& c = GetParam();
    Open(kNamedCamera);
    Click(c.adding ? "buttonCameraAdd" : "buttonCameraEdit");
    Type("editMinALS", "1");
    Type("editMaxALS", "2");
    ui.QueueAnswer(c.answer);
    Click("buttonClose");
    // Yes, No and Cancel under the program's title, Yes preselected.
    EXPECT_EQ(ui.Questions(),
        (std::vector<UiServices::Question> { { .text = c.adding
                ? "Add new a camera not complete. Do you want to save this camera and apply switching to DSP before "
                  "close dialog?"
                : "Edit a camera not complete. Do you want to save this camera and apply switching to DSP before close "
                  "dialog?",
            .title = "",
            .buttons = UiServices::Buttons::YesNoCancel,
            .preselected = Answer::Yes,
            .icon = UiServices::Icon::Question,
            .untitled = false } }));
    EXPECT_EQ(dialog->isVisible(), c.open);
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
    // The comparison is against the exact input text, so any rewrite counts as written, since the
    // editor's layout differs from the one-line kNamedCamera.
    EXPECT_EQ(TempFolder::ReadFile(Path()) != kNamedCamera, c.written);
}

// Each case's name field becomes its test name suffix.
INSTANTIATE_TEST_SUITE_P(Table, CameraSettingClose,
    testing::Values(CloseCase { "AddingYes", true, Answer::Yes, false, true, true },
        CloseCase { "AddingNo", true, Answer::No, false, false, false },
        CloseCase { "EditingCancel", false, Answer::Cancel, true, false, false },
        CloseCase { "EditingYes", false, Answer::Yes, false, true, true }),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraSettingEditorTest, ImportReplacesOnlyWhenItReads)
{
    // bad.xml is truncated, so the first import fails, keeps both cameras and shows the one
    // message. one.xml then replaces the list with its single camera. Export afterwards writes
    // that camera back exactly as kAddedCamera.
    Open(kNamedCamera);
    TempFolder::WriteFile(folder / "bad.xml", "<CameraSetting>");
    TempFolder::WriteFile(folder / "one.xml", kAddedCamera);
    ui.QueueChoice(QString::fromStdString((folder / "bad.xml").string()));
    Click("buttonImport");
    EXPECT_EQ(Column("tableCamera").size(), 2);
    ui.QueueChoice(QString::fromStdString((folder / "one.xml").string()));
    Click("buttonImport");
    EXPECT_EQ(Column("tableCamera"), QStringList { "Camera000" });
    EXPECT_EQ(Column("tableM0"), QStringList { "<X1>" });
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Cannot read the camera setting file. Nothing was changed." });

    ui.QueueChoice(QString::fromStdString((folder / "out.xml").string()));
    Click("buttonExport");
    EXPECT_EQ(TempFolder::ReadFile(folder / "out.xml"), kAddedCamera);
}

// When the document at Path() cannot be read, ConfirmDocument asks Yes/No before it may be
// replaced and returns the answer. Each Open writes the broken text again so that both answers are
// tried on the same input.
TEST_F(CameraSettingEditorTest, UnreadableDocumentIsReplacedOnlyAfterConfirmation)
{
    Open("<CameraSetting><broken");
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(dialog->ConfirmDocument());
    Open("<CameraSetting><broken");
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(dialog->ConfirmDocument());
    EXPECT_EQ(ui.Texts(Kind::YesNo).size(), 2);
    // The empty file written by Open("") counts as no document, so no third question is asked.
    Open("");
    EXPECT_TRUE(dialog->ConfirmDocument()); // no document yet: no question
    EXPECT_EQ(ui.Texts(Kind::YesNo).size(), 2);
}

TEST_F(CameraSettingEditorTest, FailedWriteKeepsTheEditorOpen)
{
    // The parent folder of this path does not exist, so Apply cannot write. The dialog then shows
    // the message and stays visible instead of accepting.
    dialog = std::make_unique<CDlgCameraSetting>(folder / "missing" / "CurrentCameraSetting.xml");
    dialog->show();
    Click("buttonApply");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Cannot write the camera setting file." });
}

} // namespace
