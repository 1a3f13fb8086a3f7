/*
 * Drives the two-list mode editor over a CameraModeConfigurationForm that holds the document. Each
 * handler passes the user's edit to the form, then rebuilds the list with Fill so the widgets
 * follow the form. The selection is kept both in the list widget and in the form, and widget
 * signals are blocked whenever code sets a row. exec asks about an unreadable document before
 * showing anything.
 */
#include "settings/cameraswitching/DlgCameraModeConfiguration.h"
#include "settings/cameraswitching/ModeEditorKeys.h"

#include "foundation/NumberText.h"
#include "platform/UiServices.h"
#include "settings/cameraswitching/CameraSettingTexts.h"
#include "settings/cameraswitching/DlgCameraModeProfile.h"
#include "ui_DlgCameraModeConfiguration.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

DlgCameraModeConfiguration::DlgCameraModeConfiguration(const std::filesystem::path& documentPath, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgCameraModeConfiguration>())
    , m_documentPath(documentPath)
{
    m_ui->setupUi(this);
    m_sides[0].list = m_ui->listMode0;
    m_sides[0].name = m_ui->editName0;
    m_sides[1].list = m_ui->listMode1;
    m_sides[1].name = m_ui->editName1;
    m_ui->editThreshold->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    const QPushButton* plus[] = { m_ui->buttonPlus0, m_ui->buttonPlus1 };
    const QPushButton* minus[] = { m_ui->buttonMinus0, m_ui->buttonMinus1 };

    // The form is loaded before the loop because Fill reads its lists; the result is kept for
    // ConfirmDocument, which runs from exec.
    m_load = m_form.Open(m_documentPath);
    for (int32_t k = 0; k < CameraModeConfigurationForm::kLists; ++k) {
        Side& side = m_sides[static_cast<std::size_t>(k)];
        side.deselect.setSingleShot(true);
        side.deselect.setInterval(kDeselectMs);
        side.list->installEventFilter(this);
        side.list->viewport()->installEventFilter(this);
        Fill(k);
        if (side.list->count() > 0) {
            const QSignalBlocker blocker(side.list);
            side.list->setCurrentRow(0);
            m_form.Select(k, 0);
        }
        // Fires kDeselectMs after a click that left the selection as it was, clearing it in both
        // widget and form without running OnSelectionChanged.
        connect(&side.deselect, &QTimer::timeout, this, [this, k, &side] {
            const QSignalBlocker blocker(side.list);
            side.list->setCurrentRow(-1);
            side.list->clearSelection();
            m_form.ClearSelection(k);
        });
        connect(side.list, &QListWidget::currentRowChanged, this, [this, k](int row) { OnSelectionChanged(k, row); });
        connect(side.list, &QListWidget::itemChanged, this, [this, k, &side](QListWidgetItem* item) {
            m_form.SetEnabled(k, side.list->row(item), item->checkState() == Qt::Checked);
        });
        connect(side.list, &QListWidget::itemDoubleClicked, this,
            [this, k, &side](QListWidgetItem* item) { OnOpenMode(k, side.list->row(item)); });
        connect(side.name, &QLineEdit::textEdited, this, [this, k](const QString& text) { OnNameEdited(k, text); });
        connect(side.name, &QLineEdit::editingFinished, this, [this, k] { OnNameLeft(k); });
        connect(plus[k], &QPushButton::clicked, this, [this, k] { OnPlus(k); });
        connect(minus[k], &QPushButton::clicked, this, [this, k] { OnMinus(k); });
    }
    connect(m_ui->editThreshold, &QLineEdit::textEdited, this,
        [this](const QString& text) { m_form.ThresholdChanged(text.toStdString()); });
    connect(m_ui->editThreshold, &QLineEdit::editingFinished, this, [this] { OnThresholdLeft(); });
    connect(m_ui->buttonImport, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(m_ui->buttonExport, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(m_ui->buttonSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgCameraModeConfiguration::~DlgCameraModeConfiguration() = default;

bool DlgCameraModeConfiguration::ConfirmDocument()
{
    if (!CameraSettingTexts::AsksBeforeEmptyDocument(m_load))
        return true;
    // Reset to Missing so the question is asked at most once per loaded document, even if exec
    // runs again.
    m_load = CameraSettingLoad::Missing;
    return UiServices::Current().AskYesNo(this, CameraSettingTexts::kUnreadableDocument) == UiServices::Answer::Yes;
}

int DlgCameraModeConfiguration::exec()
{
    // Declining returns Rejected without showing the dialog, so the procedure sends nothing.
    if (!ConfirmDocument())
        return Rejected;
    return QDialog::exec();
}

void DlgCameraModeConfiguration::Message(const char* text)
{
    UiServices::Current().ShowMessage(this, text);
}

bool DlgCameraModeConfiguration::Confirm(const char* question)
{
    return UiServices::Current().Ask(this, { .text = question, .untitled = true }) == UiServices::Answer::Yes;
}

void DlgCameraModeConfiguration::keyPressEvent(QKeyEvent* event)
{
    if (!TakeDialogEndKey(event))
        QDialog::keyPressEvent(event);
}

// Delete on a list runs the same path as its minus button. For example, with row 2 current,
// pressing and releasing on row 2 starts the deselect timer. Releasing on row 3 does not start it,
// and the row change stops any running timer in OnSelectionChanged. A release on empty space
// always starts it.
bool DlgCameraModeConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    for (int32_t k = 0; k < CameraModeConfigurationForm::kLists; ++k) {
        Side& side = m_sides[static_cast<std::size_t>(k)];
        if (watched == side.list && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            OnMinus(k);
            return true;
        }
        if (watched != side.list->viewport())
            continue;
        // The filter sees the press before the list handles it, so pressedRow holds the row that
        // was current before the click.
        if (event->type() == QEvent::MouseButtonPress)
            side.pressedRow = side.list->currentRow();
        else if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A click that did not change the selection clears it (a change cancels the timer).
            const QModelIndex at = side.list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (!at.isValid() || at.row() == side.pressedRow)
                side.deselect.start();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Rebuilds side k from the form with list and name signals blocked, and drops the form's
// selection. Each name gets a checkable item whose state comes from the mode at the same index,
// counted by i alongside NameEntries. The shared threshold field is rewritten too.
void DlgCameraModeConfiguration::Fill(int32_t k)
{
    Side& side = m_sides[static_cast<std::size_t>(k)];
    const QSignalBlocker blockList(side.list);
    const QSignalBlocker blockName(side.name);
    side.name->clear();
    side.shownName = ShownText();
    side.list->clear();
    m_form.ClearSelection(k);
    for (std::size_t i = 0; const std::string& name : m_form.NameEntries(k)) {
        auto* item = new QListWidgetItem(WireText::FromWire(name), side.list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_form.List(k)[i++].m_bEnable ? Qt::Checked : Qt::Unchecked);
    }
    side.list->setCurrentRow(-1);
    m_ui->editThreshold->setText(QString::fromStdString(FormatInt(m_form.Threshold())));
}

void DlgCameraModeConfiguration::OnSelectionChanged(int32_t k, int row)
{
    Side& side = m_sides[static_cast<std::size_t>(k)];
    // A real row change cancels a pending deselect from the click that caused it.
    side.deselect.stop();
    m_form.Select(k, row);
    // When the form holds no selection after Select, the widget's highlight is cleared too, so
    // both agree.
    if (!m_form.HasSelection(k)) {
        const QSignalBlocker blocker(side.list);
        side.list->clearSelection();
        return;
    }
    const CameraSettingALS& mode = m_form.List(k)[static_cast<std::size_t>(row)];
    // The check box state is pushed to the form on each selection, so the mode's enabled flag
    // matches what the row shows.
    m_form.SetEnabled(k, row, side.list->item(row)->checkState() == Qt::Checked);
    const QSignalBlocker blocker(side.name);
    side.shownName = ShownText(mode.m_sName);
    side.name->setText(side.shownName.Shown());
}

void DlgCameraModeConfiguration::OnNameEdited(int32_t k, const QString& text)
{
    Side& side = m_sides[static_cast<std::size_t>(k)];
    if (!m_form.HasSelection(k))
        return;
    // Only the row's label follows the typing; the form is renamed when the field is left.
    const QSignalBlocker blocker(side.list);
    side.list->item(m_form.Selected(k))->setText(text);
}

void DlgCameraModeConfiguration::OnNameLeft(int32_t k)
{
    Side& side = m_sides[static_cast<std::size_t>(k)];
    if (!m_form.HasSelection(k))
        return;
    const std::string name = side.shownName.Bytes(side.name->text());
    if (!name.empty()) {
        m_form.Rename(k, name);
        return;
    }
    // An empty name is not stored. Fill puts the form's names back, and the row is selected again
    // in widget and form with signals blocked, so the name field stays as Fill left it, empty.
    const int selected = m_form.Selected(k);
    Fill(k);
    const QSignalBlocker blocker(side.list);
    side.list->setCurrentRow(selected);
    m_form.Select(k, selected);
}

void DlgCameraModeConfiguration::OnPlus(int32_t k)
{
    Side& side = m_sides[static_cast<std::size_t>(k)];
    {
        const QSignalBlocker blocker(side.list);
        // The widget row is cleared with signals blocked, so the form's selection is left as it
        // was when Plus runs.
        side.list->setCurrentRow(-1);
    }
    // Plus receives the field's text as stored bytes; a non-empty result is a refusal, shown
    // without refilling the list.
    const std::string problem = m_form.Plus(k, side.shownName.Bytes(side.name->text()));
    if (!problem.empty()) {
        Message(problem.c_str());
        return;
    }
    Fill(k);
}

void DlgCameraModeConfiguration::OnMinus(int32_t k)
{
    if (!m_form.HasSelection(k)) {
        Message("Please select at least 1 record to delete.");
        return;
    }
    if (!Confirm("Are you sure you want to delete it?"))
        return;
    m_form.Minus(k);
    Fill(k);
}

void DlgCameraModeConfiguration::OnOpenMode(int32_t k, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_form.List(k).size())
        return;
    // The profile editor starts from the mode at that row; the list changes only on Accepted,
    // through Replace and a refill.
    DlgCameraModeProfile editor(m_form.List(k)[static_cast<std::size_t>(row)], this);
    if (editor.exec() != Accepted)
        return;
    m_form.Replace(k, row, editor.Mode());
    Fill(k);
}

void DlgCameraModeConfiguration::OnThresholdLeft()
{
    if (m_form.ThresholdLeft(m_ui->editThreshold->text().toStdString()))
        return;
    // A value the form refuses puts 10 back in the field and tells the user.
    m_ui->editThreshold->setText("10");
    Message("Invalid value !");
}

void DlgCameraModeConfiguration::OnImport()
{
    if (!Confirm("Importing will erase the current camera modes. Are you sure?"))
        return;
    const QString path = UiServices::Current().ChooseOpenFile(this, "Import", {}, {});
    if (path.isEmpty())
        return;
    // A failed import leaves the document as it was; on success both sides are rebuilt, since the
    // whole document changed.
    if (!m_form.Import(path.toStdString())) {
        Message(CameraSettingTexts::kCannotImportFile);
        return;
    }
    Fill(0);
    Fill(1);
}

void DlgCameraModeConfiguration::OnExport()
{
    const QString path = UiServices::Current().ChooseSaveFile(this, "Export", {}, {});
    // An empty path, from a cancelled file chooser, writes nothing.
    if (!path.isEmpty() && !m_form.Export(path.toStdString()))
        Message(CameraSettingTexts::kCannotWriteFile);
}

void DlgCameraModeConfiguration::OnSave()
{
    // Accepting only after the working file is written means a failed write keeps the dialog open
    // and nothing is sent.
    if (!m_form.Export(m_documentPath)) {
        Message(CameraSettingTexts::kCannotWriteFile);
        return;
    }
    accept();
}
