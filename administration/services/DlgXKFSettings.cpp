/*
 * Edits an XKF record that the opener owns and passes in by reference. The constructor loads the
 * record through an XKFForm into the widgets. The enable box switches the four text fields on and
 * off. "Update" rebuilds an XKFForm from the widgets, validates it, writes it into the record and
 * sends it to the unit for the context's camera index. Only a successful send closes the dialog
 * with accept.
 */
#include "administration/services/DlgXKFSettings.h"

#include "administration/services/DialogFields.h"
#include "ui_DlgXKFSettings.h"

using namespace DialogFields;

// m_record is a reference, so the opener's record must outlive the dialog. OpenXKF keeps it on its
// stack for the whole exec.
DlgXKFSettings::DlgXKFSettings(const UnitContext& unit, XKFConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_record(record)
    , m_ui(std::make_unique<Ui::DlgXKFSettings>())
{
    m_ui->setupUi(this);
    DigitsOnly(m_ui->editTimeHeartbeat);
    XKFForm form;
    form.Load(m_record);
    m_ui->checkEnable->setChecked(form.enable);
    SetText(m_ui->editDetectionURL, form.detectionUrl);
    SetText(m_ui->editHeartbeatURL, form.heartbeatUrl);
    SetText(m_ui->editAuthkey, form.authKey);
    SetText(m_ui->editTimeHeartbeat, form.heartbeatTime);
    // Runs once by hand so the fields match the loaded tick. The clicked signal only fires on user
    // clicks, not on the setChecked above.
    ApplyEnabling();
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &DlgXKFSettings::ApplyEnabling);
    connect(m_ui->editTimeHeartbeat, &QLineEdit::textChanged, this, &DlgXKFSettings::OnTimeEdited);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgXKFSettings::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgXKFSettings::~DlgXKFSettings() = default;

void DlgXKFSettings::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    for (QWidget* field :
        { m_ui->editDetectionURL, m_ui->editHeartbeatURL, m_ui->editAuthkey, m_ui->editTimeHeartbeat })
        field->setEnabled(enabled);
}

void DlgXKFSettings::OnTimeEdited()
{
    // While enabled, an emptied heartbeat field is refilled with "0", so the field never stays
    // blank.
    if (m_ui->checkEnable->isChecked() && m_ui->editTimeHeartbeat->text().isEmpty())
        m_ui->editTimeHeartbeat->setText("0");
}

void DlgXKFSettings::OnUpdate()
{
    // Without a client handle, Update does nothing and the dialog stays open.
    if (!m_unit.Connected())
        return;
    const XKFForm form { m_ui->checkEnable->isChecked(), Text(m_ui->editDetectionURL), Text(m_ui->editHeartbeatURL),
        Text(m_ui->editAuthkey), Text(m_ui->editTimeHeartbeat) };
    const std::string problem = form.Validate();
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    // The opener's record takes the new values before the send. If the send fails, it still holds
    // them while the dialog stays open.
    form.Store(m_record);
    if (zqvOmbrelixClient_CtrlSetXKFConfig(m_unit.hClient, m_record, m_unit.cameraIndex)) {
        Message(this, "Update successful !");
        accept();
    } else {
        Message(this, "Update fail !");
    }
}
