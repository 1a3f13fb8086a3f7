/*
 * Edits a camera-setting document: a list of cameras, each holding M0 texts and profiles, each
 * profile holding IR and Color register lists. All state lives in m_form, and the widgets only
 * mirror it. Every user action calls a form method and then UpdateControls, which rebuilds the
 * tables and edits from the form and enables controls according to the camera, M0 and profile edit
 * states; typed text goes straight into form fields. The document is opened in the constructor,
 * its load result is checked when exec starts, and it is written back to the same path by Apply or
 * by Close after saving an unfinished camera.
 */
#include "settings/cameraswitching/CDlgCameraSetting.h"

#include "foundation/NumberText.h"
#include "platform/UiServices.h"
#include "settings/cameraswitching/CDlgDetailSensorSetting.h"
#include "settings/cameraswitching/SensorRegisterTable.h"
#include "ui_CDlgCameraSetting.h"

#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

using State = CameraSettingForm::EditState;

// Returns the row of the first selected item, or -1 when nothing is selected. The form's click and
// register methods receive this -1 as their row when there is no selection.
int32_t SelectedRow(const QTableWidget* table)
{
    const QList<QTableWidgetItem*> items = table->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

// Rebuilds a one-column table from rows, except for the table whose selection change started this
// update, since rebuilding that one would drop the row the user just clicked. Signals stay blocked
// so the rebuild does not re-enter the selection handler.
void FillTexts(QTableWidget* table, const std::vector<std::string>& rows, const QTableWidget* clicked)
{
    if (table == clicked)
        return;
    const QSignalBlocker blocker(table);
    table->clearContents();
    table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(rows[static_cast<std::size_t>(row)])));
}

// Sets the text only when it differs, so an edit whose text already matches the form keeps its
// cursor position and undo history.
void SetText(QLineEdit* edit, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (edit->text() != value)
        edit->setText(value);
}

} // namespace

CDlgCameraSetting::CDlgCameraSetting(const std::filesystem::path& documentPath, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgCameraSetting>())
    , m_documentPath(documentPath)
{
    m_ui->setupUi(this);
    // The time edit and its labels are hidden, although UpdateControls still fills and enables
    // editTime.
    m_ui->editTime->setVisible(false);
    m_ui->labelTime->setVisible(false);
    m_ui->labelTimeUnit->setVisible(false);
    // The M0 edit accepts any text that contains no semicolon, carriage return or line feed.
    m_ui->editM0->setValidator(new QRegularExpressionValidator(QRegularExpression("[^;\\r\\n]*"), m_ui->editM0));
    for (QTableWidget* table : { m_ui->tableIR, m_ui->tableColor })
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // The load result is kept and examined only when exec starts, so a problem with the document
    // is asked about before the dialog appears rather than while it is built.
    m_load = m_form.Open(m_documentPath);

    // Each edit writes its text into a string field of the form through a pointer to member.
    // textEdited fires for user edits only, so the SetText calls in UpdateControls never write
    // back into the form.
    const auto bindText = [this](QLineEdit* edit, std::string CameraSettingForm::*field) {
        connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { m_form.*field = text.toStdString(); });
    };
    bindText(m_ui->editMinALS, &CameraSettingForm::m_sMin);
    bindText(m_ui->editMaxALS, &CameraSettingForm::m_sMax);
    bindText(m_ui->editM0, &CameraSettingForm::m_sM0);
    bindText(m_ui->editTime, &CameraSettingForm::m_sTime);
    bindText(m_ui->editFrames, &CameraSettingForm::m_sFrames);

    // A selection change gives the form the new row, then refreshes everything except the clicked
    // table itself. Selections made in code by SelectRow run with signals blocked, so they never
    // reach these handlers.
    const auto onClick = [this](QTableWidget* table, void (CameraSettingForm::*click)(int32_t)) {
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, table, click] {
            (m_form.*click)(SelectedRow(table));
            UpdateControls(table);
        });
    };
    onClick(m_ui->tableCamera, &CameraSettingForm::ClickCamera);
    onClick(m_ui->tableProfile, &CameraSettingForm::ClickProfile);
    onClick(m_ui->tableM0, &CameraSettingForm::ClickM0);

    // action is copied into the slot. After it runs, UpdateControls with no clicked table rebuilds
    // every table from the form.
    const auto onButton = [this](QPushButton* button, auto action) {
        connect(button, &QPushButton::clicked, this, [this, action] {
            action();
            UpdateControls();
        });
    };
    onButton(m_ui->buttonCameraAdd, [this] { m_form.AddCamera(); });
    onButton(m_ui->buttonCameraEdit, [this] { m_form.EditCamera(); });
    onButton(m_ui->buttonCameraDelete, [this] { OnCameraDelete(); });
    onButton(m_ui->buttonM0Add, [this] { m_form.AddM0(); });
    onButton(m_ui->buttonM0Edit, [this] { m_form.EditM0(); });
    onButton(m_ui->buttonM0Delete, [this] { OnM0Delete(); });
    onButton(m_ui->buttonProfileAdd, [this] { m_form.AddProfile(); });
    onButton(m_ui->buttonProfileEdit, [this] { m_form.EditProfile(); });
    onButton(m_ui->buttonProfileDelete, [this] { OnProfileDelete(); });
    onButton(m_ui->buttonIRAdd, [this] { OnRegisterAdd(Sensor::IR); });
    onButton(m_ui->buttonIREdit, [this] { OnRegisterEdit(Sensor::IR); });
    onButton(m_ui->buttonIRDelete, [this] { OnRegisterDelete(Sensor::IR); });
    onButton(m_ui->buttonColorAdd, [this] { OnRegisterAdd(Sensor::Color); });
    onButton(m_ui->buttonColorEdit, [this] { OnRegisterEdit(Sensor::Color); });
    onButton(m_ui->buttonColorDelete, [this] { OnRegisterDelete(Sensor::Color); });
    onButton(m_ui->buttonImport, [this] { OnImport(); });
    onButton(m_ui->buttonExport, [this] { OnExport(); });
    // Apply runs without a following UpdateControls, unlike the other buttons. Close refreshes
    // afterwards because cancelling its question leaves the dialog open.
    connect(m_ui->buttonApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_ui->buttonClose, &QPushButton::clicked, this, [this] {
        OnClose();
        UpdateControls();
    });
    UpdateControls();
}

CDlgCameraSetting::~CDlgCameraSetting() = default;

// Returns true when the dialog may open. When the load result calls for it, the user is asked
// whether to go on with an empty document. m_load becomes Missing before the question, so a later
// exec checks that state instead of the original load result.
bool CDlgCameraSetting::ConfirmDocument()
{
    if (!CameraSettingTexts::AsksBeforeEmptyDocument(m_load))
        return true;
    m_load = CameraSettingLoad::Missing;
    return UiServices::Current().AskYesNo(this, CameraSettingTexts::kUnreadableDocument) == UiServices::Answer::Yes;
}

// Overrides exec so that answering No to the document question returns Rejected without showing
// the dialog at all.
int CDlgCameraSetting::exec()
{
    if (!ConfirmDocument())
        return Rejected;
    return QDialog::exec();
}

void CDlgCameraSetting::Message(const std::string& text)
{
    UiServices::Current().ShowMessage(this, QString::fromStdString(text));
}

QTableWidget* CDlgCameraSetting::Table(Sensor sensor) const
{
    return sensor == Sensor::IR ? m_ui->tableIR : m_ui->tableColor;
}

// Selects row when it lies within the table and clears the selection otherwise, so -1 or a row
// past the end, for example after a delete, leaves nothing selected. Blocking signals keeps this
// from calling the form's click methods.
void CDlgCameraSetting::SelectRow(QTableWidget* table, int32_t row)
{
    const QSignalBlocker blocker(table);
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
    else
        table->clearSelection();
}

// Rebuilds a two-column register table, name and integer value, in list order, so table row n is
// entry n of the list that OnRegisterEdit and OnRegisterDelete index into. The selected row number
// survives the rebuild, and if the list is now shorter than that row, the selection is cleared.
// Names are looked up in the Standard register table.
void CDlgCameraSetting::FillRegisters(QTableWidget* table, const SensorRegisterList& list)
{
    const QSignalBlocker blocker(table);
    const int32_t selected = SelectedRow(table);
    table->clearContents();
    table->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
        const SensorRegisterEntry& entry = list[static_cast<std::size_t>(row)];
        table->setItem(
            row, 0, new QTableWidgetItem(QString::fromStdString(SensorRegisterTable::Standard().NameOf(entry.id))));
        table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(FormatInt(entry.value))));
    }
    SelectRow(table, selected);
}

// clicked is the table whose selection change triggered the call, or none. Only the camera, M0 and
// profile tables skip rebuilding and reselecting for it; both register tables are rebuilt every
// time.
void CDlgCameraSetting::UpdateControls(const QTableWidget* clicked)
{
    const bool cameraBusy = m_form.m_cameraState != State::Idle;
    const bool m0Busy = m_form.m_m0State != State::Idle;
    const bool profileBusy = m_form.m_profileState != State::Idle;

    std::vector<std::string> rows;
    for (std::size_t i = 0; i < m_form.m_document.m_arrCameraSettingALS.size(); ++i)
        rows.push_back(CameraSettingForm::CameraLabel(static_cast<int32_t>(i)));
    FillTexts(m_ui->tableCamera, rows, clicked);
    if (clicked != m_ui->tableCamera)
        SelectRow(m_ui->tableCamera, m_form.m_iSelectedCamera);

    FillTexts(m_ui->tableM0, m_form.m_workingCamera.m_arrM0Setting, clicked);
    if (clicked != m_ui->tableM0)
        SelectRow(m_ui->tableM0, m_form.m_iSelectedM0);
    rows.clear();
    for (std::size_t i = 0; i < m_form.m_workingCamera.m_arrProfile.size(); ++i)
        rows.push_back(CameraSettingForm::ProfileLabel(static_cast<int32_t>(i)));
    FillTexts(m_ui->tableProfile, rows, clicked);
    if (clicked != m_ui->tableProfile)
        SelectRow(m_ui->tableProfile, m_form.m_iSelectedProfile);
    FillRegisters(m_ui->tableIR, m_form.m_workingProfile.m_arrIRSetting);
    FillRegisters(m_ui->tableColor, m_form.m_workingProfile.m_arrColorSetting);

    SetText(m_ui->editMinALS, m_form.m_sMin);
    SetText(m_ui->editMaxALS, m_form.m_sMax);
    SetText(m_ui->editM0, m_form.m_sM0);
    SetText(m_ui->editTime, m_form.m_sTime);
    SetText(m_ui->editFrames, m_form.m_sFrames);

    // While a camera is being added or edited, several controls change together. Its list is
    // locked, Add and Edit disappear, and Delete becomes Save Camera. The ALS edits open, and
    // Apply and Import stay blocked until the camera is saved.
    m_ui->tableCamera->setEnabled(!cameraBusy);
    m_ui->buttonCameraAdd->setVisible(!cameraBusy);
    m_ui->buttonCameraEdit->setVisible(!cameraBusy);
    m_ui->buttonCameraDelete->setText(cameraBusy ? "Save Camera" : "Delete");
    m_ui->editMinALS->setEnabled(cameraBusy);
    m_ui->editMaxALS->setEnabled(cameraBusy);
    m_ui->buttonApply->setEnabled(!cameraBusy);
    m_ui->buttonImport->setEnabled(!cameraBusy);

    m_ui->tableM0->setEnabled(!m0Busy);
    m_ui->editM0->setEnabled(m0Busy);
    // The M0 and profile buttons work only while a camera is busy, so M0 entries and profiles
    // change only inside a camera edit. Their own busy states swap Delete for Save in the same
    // way.
    for (QPushButton* button : { m_ui->buttonM0Add, m_ui->buttonM0Edit, m_ui->buttonM0Delete })
        button->setEnabled(cameraBusy);
    m_ui->buttonM0Add->setVisible(!m0Busy);
    m_ui->buttonM0Edit->setVisible(!m0Busy);
    m_ui->buttonM0Delete->setText(m0Busy ? "Save M0" : "Delete");

    m_ui->tableProfile->setEnabled(!profileBusy);
    for (QPushButton* button : { m_ui->buttonProfileAdd, m_ui->buttonProfileEdit, m_ui->buttonProfileDelete })
        button->setEnabled(cameraBusy);
    m_ui->buttonProfileAdd->setVisible(!profileBusy);
    m_ui->buttonProfileEdit->setVisible(!profileBusy);
    m_ui->buttonProfileDelete->setText(profileBusy ? "Save Profile" : "Delete");

    // The register buttons and the time and frame edits open only while a profile is busy. For
    // example, with a camera busy the profile buttons are enabled; once a profile is busy as well,
    // the IR and Color buttons and these edits follow.
    for (QPushButton* button : { m_ui->buttonIRAdd, m_ui->buttonIREdit, m_ui->buttonIRDelete, m_ui->buttonColorAdd,
             m_ui->buttonColorEdit, m_ui->buttonColorDelete })
        button->setEnabled(profileBusy);
    m_ui->editTime->setEnabled(profileBusy);
    m_ui->editFrames->setEnabled(profileBusy);
}

// The Delete button doubles as Save Camera. While a camera is busy it saves that camera and shows
// the problem text SaveCamera returns, where empty means saved. Otherwise it deletes the camera
// once CanDeleteCamera allows it and the user answers Yes.
void CDlgCameraSetting::OnCameraDelete()
{
    if (m_form.CameraBusy()) {
        if (const std::string problem = m_form.SaveCamera(); !problem.empty())
            Message(problem);
        return;
    }
    if (m_form.CanDeleteCamera()
        && UiServices::Current().AskYesNo(this, "Are you sure to delete this camera?") == UiServices::Answer::Yes)
        m_form.DeleteCamera();
}

// Same two roles for M0, decided from m_m0State directly.
void CDlgCameraSetting::OnM0Delete()
{
    if (m_form.m_m0State != State::Idle) {
        if (const std::string problem = m_form.SaveM0(); !problem.empty())
            Message(problem);
        return;
    }
    if (m_form.CanDeleteM0()
        && UiServices::Current().AskYesNo(this, "Are you sure to delete this detail M0?") == UiServices::Answer::Yes)
        m_form.DeleteM0();
}

// Same two roles for profiles, except that no message is shown here for the profile save.
void CDlgCameraSetting::OnProfileDelete()
{
    if (m_form.m_profileState != State::Idle) {
        m_form.SaveProfile();
        return;
    }
    if (m_form.CanDeleteProfile()
        && UiServices::Current().AskYesNo(this, "Are you sure to delete this profile?") == UiServices::Answer::Yes)
        m_form.DeleteProfile();
}

void CDlgCameraSetting::OnRegisterAdd(Sensor sensor)
{
    // A new register starts from id 0 and value 0 in the picker, and nothing changes unless the
    // picker is accepted.
    CDlgDetailSensorSetting picker(0, 0, this);
    if (picker.exec() == Accepted)
        m_form.AddRegister(sensor, { picker.RegisterId(), picker.Value() });
}

void CDlgCameraSetting::OnRegisterEdit(Sensor sensor)
{
    // The table row maps straight to the register list index because FillRegisters fills rows in
    // list order. Rows that ValidRegisterRow rejects stop here.
    const int32_t row = SelectedRow(Table(sensor));
    if (!m_form.ValidRegisterRow(sensor, row))
        return;
    // The entry is copied before the picker runs, so the picker opens with the current id and
    // value.
    const SensorRegisterEntry entry = m_form.Registers(sensor)[static_cast<std::size_t>(row)];
    CDlgDetailSensorSetting picker(entry.id, entry.value, this);
    if (picker.exec() == Accepted)
        m_form.ReplaceRegister(sensor, row, { picker.RegisterId(), picker.Value() });
}

void CDlgCameraSetting::OnRegisterDelete(Sensor sensor)
{
    const int32_t row = SelectedRow(Table(sensor));
    if (!m_form.ValidRegisterRow(sensor, row))
        return;
    const char* question
        = sensor == Sensor::IR ? "Are you sure to delete this detail IR?" : "Are you sure to delete this detail Color?";
    if (UiServices::Current().AskYesNo(this, question) == UiServices::Answer::Yes)
        m_form.DeleteRegister(sensor, row);
}

// Writes the whole document to the path given at construction. On failure the dialog stays open
// and shows the message; on success it is accepted.
bool CDlgCameraSetting::WriteAndAccept()
{
    if (!m_form.m_document.ExportToFile(m_documentPath)) {
        Message(CameraSettingTexts::kCannotWriteFile);
        return false;
    }
    accept();
    return true;
}

// While a camera is busy, Apply does nothing; the button is also disabled in that state.
void CDlgCameraSetting::OnApply()
{
    if (!m_form.CameraBusy())
        WriteAndAccept();
}

// When no camera is busy, the dialog closes without writing. Otherwise Yes saves the camera, then
// writes and accepts, though a problem from SaveCameraBeforeClose keeps the dialog open. No
// discards the edit and rejects, and Cancel or any other answer leaves the dialog as it is.
void CDlgCameraSetting::OnClose()
{
    if (!m_form.CameraBusy()) {
        reject();
        return;
    }
    // The question speaks of adding when the camera state is Adding, and of editing for any other
    // busy state.
    const char* question = m_form.m_cameraState == State::Adding
        ? "Add new a camera not complete. Do you want to save this camera and apply switching to DSP before close "
          "dialog?"
        : "Edit a camera not complete. Do you want to save this camera and apply switching to DSP before close "
          "dialog?";
    switch (UiServices::Current().AskYesNoCancel(this, question)) {
    case UiServices::Answer::Yes:
        if (const std::string problem = m_form.SaveCameraBeforeClose(); !problem.empty()) {
            Message(problem);
            return;
        }
        WriteAndAccept();
        return;
    case UiServices::Answer::No:
        reject();
        return;
    default:
        return;
    }
}

// Import is refused while a camera is busy, matching the disabled button. An empty path means the
// chooser was cancelled.
void CDlgCameraSetting::OnImport()
{
    if (m_form.CameraBusy())
        return;
    const QString path = UiServices::Current().ChooseOpenFile(this, "Import Setting", {}, {});
    if (!path.isEmpty() && !m_form.Import(path.toStdString()))
        Message(CameraSettingTexts::kCannotImportFile);
}

// Export has no busy check and stays enabled during a camera edit. The form does the writing and
// reports a failure as false.
void CDlgCameraSetting::OnExport()
{
    const QString path = UiServices::Current().ChooseSaveFile(this, "Export Setting", {}, {});
    if (!path.isEmpty() && !m_form.Export(path.toStdString()))
        Message(CameraSettingTexts::kCannotWriteFile);
}
