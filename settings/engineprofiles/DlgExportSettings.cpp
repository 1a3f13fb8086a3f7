/*
 * Runs the expert-settings dialog on its own ExportSettingsForm, which holds the working profile
 * text and the switch state. The check box and the full editor both change that form. Update
 * writes the text, with the switch rewritten, to the unit. A successful send closes the dialog
 * with OK; a failed one shows a message and leaves the dialog open.
 */
#include "settings/engineprofiles/DlgExportSettings.h"

#include "client/include/PelmarondClient64.h"
#include "platform/UiServices.h"
#include "settings/engineprofiles/DlgModifyParams.h"
#include "ui_DlgExportSettings.h"

#include <limits>

DlgExportSettings::DlgExportSettings(const UnitContext& unit, std::string profile, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgExportSettings>())
    , m_unit(unit)
    , m_form(std::move(profile))
{
    m_ui->setupUi(this);
    // The box starts from the switch read from the given text; a text without the key reads as 0,
    // so the box starts unchecked.
    m_ui->checkUseMissingPlate->setChecked(m_form.UseMissingPlate());
    connect(m_ui->checkUseMissingPlate, &QCheckBox::clicked, this,
        [this](bool checked) { m_form.SetUseMissingPlate(checked); });
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgExportSettings::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->buttonModify, &QPushButton::clicked, this, &DlgExportSettings::OnModify);
}

DlgExportSettings::~DlgExportSettings() = default;

void DlgExportSettings::OnUpdate()
{
    if (!m_unit.Connected())
        return;
    const std::string text = m_form.TextToSend();
    // The library call takes an int length, so a longer text is reported as a failed update and
    // never sent.
    const bool sent = text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
        && zqvOmbrelixClient_CtrlSetCurrentQztEngineProfile(m_unit.hClient, text.data(), static_cast<int>(text.size()));
    UiServices::Current().ShowMessage(
        this, sent ? EngineProfileTexts::kUpdateSucceeded : EngineProfileTexts::kUpdateFailed);
    if (sent)
        accept();
}

void DlgExportSettings::OnModify()
{
    DlgModifyParams editor(m_form.Text(), this);
    // A text that is not UTF-8 never reaches the editor, so the working text and the box stay as
    // they were.
    if (!editor.Editable()) {
        UiServices::Current().ShowMessage(this, EngineProfileTexts::kNotText);
        return;
    }
    if (editor.exec() != QDialog::Accepted)
        return;
    // When the edited text has no switch, the box keeps its old state and Update adds the key with
    // that state.
    m_form.TakeEditedText(editor.Text());
    m_ui->checkUseMissingPlate->setChecked(m_form.UseMissingPlate());
}
