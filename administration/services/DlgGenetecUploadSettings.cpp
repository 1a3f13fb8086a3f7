/*
 * Edits an upload configuration on the dialog's own copy of the record. The constructor loads the
 * copy into a GenetecUploadForm and fills the widgets. Update builds a form from the widgets,
 * validates it, stores it into the copy and sends it. The dialog closes after any send attempt:
 * accepted on success, rejected on a failed send or a disconnected unit. Only a validation problem
 * keeps it open.
 */
#include "administration/services/DlgGenetecUploadSettings.h"

#include "administration/services/DialogFields.h"
#include "ui_DlgGenetecUploadSettings.h"

using namespace DialogFields;

DlgGenetecUploadSettings::DlgGenetecUploadSettings(
    const UnitContext& unit, const GenetecUploadConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_record(record)
    , m_ui(std::make_unique<Ui::DlgGenetecUploadSettings>())
{
    m_ui->setupUi(this);
    GenetecUploadForm form;
    form.Load(m_record);
    m_ui->checkEnable->setChecked(form.enable);
    SetText(m_ui->editServerURL, form.serverUrl);
    SetText(m_ui->editUsername, form.username);
    SetText(m_ui->editPassword, form.password);
    m_ui->checkPassiveMode->setChecked(form.passiveMode);
    m_ui->checkUploadLog->setChecked(form.uploadLog);
    // The form's file format is used directly as the combo index, so the combo's entry order must
    // match the format numbers; OnUpdate reads it back the same way.
    m_ui->comboFileFormat->setCurrentIndex(form.fileFormat);
    ApplyEnabling();
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &DlgGenetecUploadSettings::ApplyEnabling);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgGenetecUploadSettings::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgGenetecUploadSettings::~DlgGenetecUploadSettings() = default;

void DlgGenetecUploadSettings::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*> { m_ui->editServerURL, m_ui->editUsername, m_ui->editPassword,
             m_ui->checkPassiveMode, m_ui->checkUploadLog, m_ui->comboFileFormat })
        field->setEnabled(enabled);
}

void DlgGenetecUploadSettings::OnUpdate()
{
    const GenetecUploadForm form { m_ui->checkEnable->isChecked(), Text(m_ui->editServerURL), Text(m_ui->editUsername),
        Text(m_ui->editPassword), m_ui->checkPassiveMode->isChecked(), m_ui->checkUploadLog->isChecked(),
        m_ui->comboFileFormat->currentIndex() };
    const std::string problem = form.Validate();
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    form.Store(m_record);
    // Connected() is checked first, so a disconnected unit counts as a failed send without the
    // client being called.
    const bool sent = m_unit.Connected() && zqvOmbrelixClient_CtrlSetGenetecUploadConfig(m_unit.hClient, m_record);
    Message(this, sent ? "Upldated successfully !" : "Upldated fail !");
    done(sent ? Accepted : Rejected);
}
