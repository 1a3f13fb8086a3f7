/*
 * Edits one camera mode through a CameraModeProfileForm built from it: the enable flag, the ALS
 * range as paired slider and digit field, a command list, and two register tables whose rows are
 * tagged IR or OV. Each handler hands the change to the form, then redraws the affected table from
 * the form's rows. Signals are blocked while widgets are set, so redraws do not feed back into
 * handlers. The selected row of each table is kept in m_commandRow, m_exposureRow and m_staticRow,
 * which the form calls take as their target.
 */
#include "settings/cameraswitching/DlgCameraModeProfile.h"
#include "settings/cameraswitching/ModeEditorKeys.h"

#include "console/WireText.h"
#include "foundation/NumberText.h"
#include "platform/UiServices.h"
#include "ui_DlgCameraModeProfile.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

// The row of the first selected cell, or -1 when the table has no selection.
int SelectedRow(const QTableWidget* table)
{
    const QList<QTableWidgetItem*> items = table->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

// Rebuilds a table from rows of cell texts with its signals blocked, so itemSelectionChanged does
// not fire while rows vanish. clearContents keeps the header labels, and setRowCount fits the
// table to the data.
void FillRows(QTableWidget* table, const std::vector<std::vector<std::string>>& rows)
{
    const QSignalBlocker blocker(table);
    table->clearContents();
    table->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const auto& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            table->setItem(
                row, column, new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(column)])));
    }
}

// Reselects a row without signals, or clears the selection when the row is -1 or no longer exists.
void SelectRow(QTableWidget* table, int row)
{
    const QSignalBlocker blocker(table);
    if (row >= 0 && row < table->rowCount())
        table->selectRow(row);
    else
        table->clearSelection();
}

} // namespace

DlgCameraModeProfile::DlgCameraModeProfile(const CameraSettingALS& mode, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgCameraModeProfile>())
    , m_form(mode)
{
    m_ui->setupUi(this);
    // Both sliders cover 0 to kSliderMax in steps of 1, which also bounds the values set from the
    // mode below.
    for (QSlider* slider : { m_ui->sliderMax, m_ui->sliderMin }) {
        slider->setRange(0, CameraModeProfileForm::kSliderMax);
        slider->setSingleStep(1);
    }
    for (QLineEdit* edit : { m_ui->editMax, m_ui->editMin })
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    // The command field refuses ';' and line breaks, so one entry stays one command.
    m_ui->editCommand->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[^;\\r\\n]*"), m_ui->editCommand));
    // Index 0 is IR and 1 is OV, the mapping that ExposureView and StaticView read back.
    for (QComboBox* box : { m_ui->comboExposureView, m_ui->comboStaticView })
        box->addItems({ "IR", "OV" });
    // Each register's id is stored as item data, so handlers pass ids, not combo positions, to the
    // form.
    for (const auto& [id, name] : CameraModeProfileForm::Registers())
        m_ui->comboStaticRegister->addItem(QString::fromStdString(name), id);
    for (QLineEdit* edit : { m_ui->editStaticValue, m_ui->editShutter, m_ui->editGain })
        edit->setText("0");
    for (QTableWidget* table : { m_ui->tableExposure, m_ui->tableStatic })
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    setWindowTitle(WireText::FromWire(mode.m_sName));
    m_ui->checkEnable->setChecked(mode.m_bEnable);
    m_ui->sliderMax->setValue(mode.m_iMaxALS);
    // The field reads the slider back rather than the mode, so it shows the value after the
    // slider's range has clamped it.
    m_ui->editMax->setText(QString::number(m_ui->sliderMax->value()));
    m_ui->sliderMin->setValue(mode.m_iMinALS);
    m_ui->editMin->setText(QString::number(m_ui->sliderMin->value()));
    FillCommands();
    FillExposure();
    FillStatic();

    m_ui->editCommand->installEventFilter(this);
    m_ui->tableCommands->installEventFilter(this);
    m_ui->tableExposure->installEventFilter(this);
    m_ui->tableStatic->installEventFilter(this);

    // Signals are connected only after the initial fill, so setting up the widgets does not call
    // the handlers.
    connect(m_ui->checkEnable, &QCheckBox::toggled, this, [this](bool on) { m_form.SetEnable(on); });
    connect(m_ui->sliderMax, &QSlider::valueChanged, this, &DlgCameraModeProfile::OnMaxSlider);
    connect(m_ui->sliderMin, &QSlider::valueChanged, this, &DlgCameraModeProfile::OnMinSlider);
    connect(m_ui->editMax, &QLineEdit::editingFinished, this, &DlgCameraModeProfile::OnMaxLeft);
    connect(m_ui->editMin, &QLineEdit::editingFinished, this, &DlgCameraModeProfile::OnMinLeft);
    // Choosing a command row shows its text for editing, with the field's signals blocked while it
    // is set.
    connect(m_ui->tableCommands, &QTableWidget::itemSelectionChanged, this, [this] {
        m_commandRow = SelectedRow(m_ui->tableCommands);
        const QSignalBlocker blocker(m_ui->editCommand);
        m_ui->editCommand->setText(QString::fromStdString(m_form.CommandOfRow(m_commandRow)));
    });
    connect(m_ui->tableExposure, &QTableWidget::itemSelectionChanged, this, &DlgCameraModeProfile::OnExposureRow);
    connect(m_ui->comboExposureView, &QComboBox::currentIndexChanged, this, &DlgCameraModeProfile::OnExposureEdited);
    // Every keystroke in shutter or gain, and each view change, is written through to the selected
    // exposure row.
    connect(m_ui->editShutter, &QLineEdit::textChanged, this, &DlgCameraModeProfile::OnExposureEdited);
    connect(m_ui->editGain, &QLineEdit::textChanged, this, &DlgCameraModeProfile::OnExposureEdited);
    connect(m_ui->buttonExposurePlus, &QPushButton::clicked, this, &DlgCameraModeProfile::OnExposurePlus);
    connect(m_ui->buttonExposureMinus, &QPushButton::clicked, this, &DlgCameraModeProfile::OnExposureMinus);
    connect(m_ui->tableStatic, &QTableWidget::itemSelectionChanged, this, &DlgCameraModeProfile::OnStaticRow);
    connect(m_ui->comboStaticView, &QComboBox::currentIndexChanged, this, &DlgCameraModeProfile::OnStaticView);
    connect(m_ui->comboStaticRegister, &QComboBox::currentIndexChanged, this, &DlgCameraModeProfile::OnStaticRegister);
    connect(m_ui->editStaticValue, &QLineEdit::textChanged, this, &DlgCameraModeProfile::OnStaticValue);
    connect(m_ui->buttonStaticPlus, &QPushButton::clicked, this, &DlgCameraModeProfile::OnStaticPlus);
    connect(m_ui->buttonStaticMinus, &QPushButton::clicked, this, &DlgCameraModeProfile::OnStaticMinus);
    connect(m_ui->buttonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgCameraModeProfile::~DlgCameraModeProfile() = default;

void DlgCameraModeProfile::Message(const char* text)
{
    UiServices::Current().ShowMessage(this, text);
}

bool DlgCameraModeProfile::Confirm(const char* question)
{
    return UiServices::Current().Ask(this, { .text = question, .untitled = true }) == UiServices::Answer::Yes;
}

void DlgCameraModeProfile::keyPressEvent(QKeyEvent* event)
{
    if (!TakeDialogEndKey(event))
        QDialog::keyPressEvent(event);
}

bool DlgCameraModeProfile::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the command field, or pressing Return, Enter or Escape in it, commits its text.
    // These keys are swallowed, so they neither accept nor reject the dialog.
    if (watched == m_ui->editCommand) {
        if (event->type() == QEvent::FocusOut)
            CommitCommand();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                CommitCommand();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == m_ui->tableCommands) {
            OnDeleteCommand();
            return true;
        }
        if (watched == m_ui->tableExposure) {
            OnExposureMinus();
            return true;
        }
        if (watched == m_ui->tableStatic) {
            OnStaticMinus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

DlgCameraModeProfile::View DlgCameraModeProfile::ExposureView() const
{
    // Any index other than 1, including -1 for an empty combo, reads as IR.
    return m_ui->comboExposureView->currentIndex() == 1 ? View::OV : View::IR;
}

DlgCameraModeProfile::View DlgCameraModeProfile::StaticView() const
{
    return m_ui->comboStaticView->currentIndex() == 1 ? View::OV : View::IR;
}

void DlgCameraModeProfile::FillCommands()
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& command : m_form.CommandRows())
        rows.push_back({ command });
    FillRows(m_ui->tableCommands, rows);
    // The rebuilt command table has no selection, so the target row is reset to match.
    m_commandRow = -1;
}

void DlgCameraModeProfile::FillExposure()
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : m_form.ExposureRows())
        rows.push_back({ CameraModeProfileForm::ViewText(row.view), row.shutter, row.gain });
    FillRows(m_ui->tableExposure, rows);
    // The exposure row stays selected across redraws, so typing in the fields keeps editing the
    // same row.
    SelectRow(m_ui->tableExposure, m_exposureRow);
}

void DlgCameraModeProfile::FillStatic()
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : m_form.StaticRows())
        rows.push_back({ CameraModeProfileForm::ViewText(row.view), row.name, row.value });
    FillRows(m_ui->tableStatic, rows);
    SelectRow(m_ui->tableStatic, m_staticRow);
}

void DlgCameraModeProfile::OnMaxSlider(int position)
{
    // A refused position puts slider and field at the mode's current minimum, with slider signals
    // blocked so the reset does not come back here. For example, with m_iMinALS 30, a refused
    // position leaves both at 30.
    if (m_form.SetMax(position)) {
        m_ui->editMax->setText(QString::number(position));
        return;
    }
    const QSignalBlocker blocker(m_ui->sliderMax);
    m_ui->sliderMax->setValue(m_form.Mode().m_iMinALS);
    m_ui->editMax->setText(QString::number(m_form.Mode().m_iMinALS));
    Message("Not proper value");
}

void DlgCameraModeProfile::OnMinSlider(int position)
{
    // Mirrors OnMaxSlider: a refused position goes to the mode's current maximum.
    if (m_form.SetMin(position)) {
        m_ui->editMin->setText(QString::number(position));
        return;
    }
    const QSignalBlocker blocker(m_ui->sliderMin);
    m_ui->sliderMin->setValue(m_form.Mode().m_iMaxALS);
    m_ui->editMin->setText(QString::number(m_form.Mode().m_iMaxALS));
    Message("Not proper value");
}

void DlgCameraModeProfile::OnMaxLeft()
{
    // An accepted value moves the slider without re-running OnMaxSlider. A refused one restores
    // the field from the slider, which holds the last value the form took.
    const int32_t value = ParseLeadingInt(m_ui->editMax->text().toStdString());
    if (m_form.SetMax(value)) {
        const QSignalBlocker blocker(m_ui->sliderMax);
        m_ui->sliderMax->setValue(value);
        return;
    }
    m_ui->editMax->setText(QString::number(m_ui->sliderMax->value()));
    Message("Not proper value");
}

void DlgCameraModeProfile::OnMinLeft()
{
    const int32_t value = ParseLeadingInt(m_ui->editMin->text().toStdString());
    if (m_form.SetMin(value)) {
        const QSignalBlocker blocker(m_ui->sliderMin);
        m_ui->sliderMin->setValue(value);
        return;
    }
    m_ui->editMin->setText(QString::number(m_ui->sliderMin->value()));
    Message("Not proper value");
}

void DlgCameraModeProfile::CommitCommand()
{
    // The field is emptied first with its signals blocked. The table is redrawn whether or not the
    // form refused the text, and any refusal is shown after.
    const std::string text = m_ui->editCommand->text().toStdString();
    {
        const QSignalBlocker blocker(m_ui->editCommand);
        m_ui->editCommand->clear();
    }
    const std::string problem = m_form.CommitCommand(m_commandRow, text);
    FillCommands();
    if (!problem.empty())
        Message(problem.c_str());
}

void DlgCameraModeProfile::OnDeleteCommand()
{
    if (!m_form.DeleteCommand(m_commandRow)) {
        Message("Please select at least 1 record to delete.");
        return;
    }
    m_ui->editCommand->clear();
    FillCommands();
}

void DlgCameraModeProfile::OnExposureRow()
{
    m_exposureRow = SelectedRow(m_ui->tableExposure);
    // With no row, the form gives no fields and the editors show IR, 0 and 0; the blockers keep
    // this display from writing back through OnExposureEdited.
    const auto fields = m_form.ExposureFields(m_exposureRow);
    const QSignalBlocker view(m_ui->comboExposureView);
    const QSignalBlocker shutter(m_ui->editShutter);
    const QSignalBlocker gain(m_ui->editGain);
    m_ui->comboExposureView->setCurrentIndex(fields && fields->view == View::OV ? 1 : 0);
    m_ui->editShutter->setText(fields ? QString::fromStdString(fields->shutter) : "0");
    m_ui->editGain->setText(fields ? QString::fromStdString(fields->gain) : "0");
}

void DlgCameraModeProfile::OnExposureEdited()
{
    // The table is redrawn only when SetExposure returns true, and FillExposure then reselects
    // m_exposureRow.
    if (m_form.SetExposure(m_exposureRow, ExposureView(), m_ui->editShutter->text().toStdString(),
            m_ui->editGain->text().toStdString()))
        FillExposure();
}

void DlgCameraModeProfile::OnExposurePlus()
{
    const std::string shutter = m_ui->editShutter->text().toStdString();
    const std::string gain = m_ui->editGain->text().toStdString();
    // The values are checked before the question, so a refused pair never prompts. After adding,
    // the selection is dropped and the fields keep their text.
    if (const std::string problem = m_form.CanAddExposure(shutter, gain); !problem.empty()) {
        Message(problem.c_str());
        return;
    }
    if (!Confirm("Are you sure you want to create new exposure?"))
        return;
    m_form.AddExposure(ExposureView(), shutter, gain);
    m_exposureRow = -1;
    FillExposure();
}

void DlgCameraModeProfile::OnExposureMinus()
{
    // Nothing is asked without a selected row; after deleting, the selection is dropped.
    if (m_exposureRow < 0) {
        Message("Please select at least 1 record to delete.");
        return;
    }
    if (!Confirm("Are you sure you want to delete it?"))
        return;
    m_form.DeleteExposure(m_exposureRow);
    m_exposureRow = -1;
    FillExposure();
}

void DlgCameraModeProfile::OnStaticRow()
{
    m_staticRow = SelectedRow(m_ui->tableStatic);
    const auto entry = m_form.StaticEntry(m_staticRow);
    // The view tag is taken from the row list, and the register id and value from the entry.
    const auto rows = m_form.StaticRows();
    const QSignalBlocker view(m_ui->comboStaticView);
    const QSignalBlocker registers(m_ui->comboStaticRegister);
    const QSignalBlocker value(m_ui->editStaticValue);
    // Without an entry the editors reset to IR, the first register and 0.
    if (!entry) {
        m_ui->comboStaticView->setCurrentIndex(0);
        m_ui->comboStaticRegister->setCurrentIndex(0);
        m_ui->editStaticValue->setText("0");
        return;
    }
    m_ui->comboStaticView->setCurrentIndex(rows[static_cast<std::size_t>(m_staticRow)].view == View::OV ? 1 : 0);
    // findData gives -1 for an id not in the combo, leaving it with no current register.
    m_ui->comboStaticRegister->setCurrentIndex(m_ui->comboStaticRegister->findData(entry->id));
    m_ui->editStaticValue->setText(QString::number(entry->value));
}

void DlgCameraModeProfile::OnStaticView()
{
    // Changing the view asks the form to move the selected entry; the table is redrawn only when
    // MoveStatic reports a change.
    if (m_form.MoveStatic(m_staticRow, StaticView()))
        FillStatic();
}

void DlgCameraModeProfile::OnStaticRegister()
{
    const int index = m_ui->comboStaticRegister->currentIndex();
    // An index of -1 is skipped; otherwise the register's id, not its position, goes to the form.
    if (index >= 0 && m_form.SetStaticRegister(m_staticRow, m_ui->comboStaticRegister->itemData(index).toInt()))
        FillStatic();
}

void DlgCameraModeProfile::OnStaticValue()
{
    if (m_form.SetStaticValue(m_staticRow, m_ui->editStaticValue->text().toStdString()))
        FillStatic();
}

void DlgCameraModeProfile::OnStaticPlus()
{
    const std::string value = m_ui->editStaticValue->text().toStdString();
    if (const std::string problem = m_form.CanAddStatic(value); !problem.empty()) {
        Message(problem.c_str());
        return;
    }
    if (!Confirm("Are you sure you want to create new exposure?"))
        return;
    // With no register chosen, the first one in the combo is used.
    const int index = std::max(m_ui->comboStaticRegister->currentIndex(), 0);
    m_form.AddStatic(StaticView(), m_ui->comboStaticRegister->itemData(index).toInt(), value);
    m_staticRow = -1;
    FillStatic();
}

void DlgCameraModeProfile::OnStaticMinus()
{
    // ValidStaticRow gates deletion, so a row that no longer exists asks nothing; a delete drops
    // the selection.
    if (!m_form.ValidStaticRow(m_staticRow)) {
        Message("Please select at least 1 record to delete.");
        return;
    }
    if (!Confirm("Are you sure you want to delete it?"))
        return;
    m_form.DeleteStatic(m_staticRow);
    m_staticRow = -1;
    FillStatic();
}
