/*
 * Edits the unit's mail settings on a heap copy of the record, and only this dialog sends that
 * copy. The constructor fills the widgets through a SettingSendEmailForm, and the three tick boxes
 * write their flags straight into the copy. The HIT and administrative alert dialogs each work on
 * a further copy and replace this one only when accepted. Update builds a form from the copy's
 * flags and the edits' text, validates it, stores it into the copy and sends the whole copy, so
 * choices made in the alert dialogs go out with it. The copy is kept even when the send fails, and
 * Record() exposes it to the opener.
 */
#include "administration/services/DlgSettingSendEmail.h"

#include "administration/services/DialogFields.h"
#include "administration/services/DlgHITAlert.h"
#include "administration/services/DlgSystemAlert.h"
#include "administration/services/EmailAlertForms.h"
#include "ui_DlgSettingSendEmail.h"

using namespace DialogFields;

DlgSettingSendEmail::DlgSettingSendEmail(const UnitContext& unit, const EmailAlertConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_record(std::make_unique<EmailAlertConfig>(record))
    , m_ui(std::make_unique<Ui::DlgSettingSendEmail>())
{
    m_ui->setupUi(this);
    DigitsOnly(m_ui->editPort);
    SettingSendEmailForm form;
    form.Load(*m_record);
    m_ui->checkEnableEmail->setChecked(form.enableEmail);
    SetText(m_ui->editSMTPServer, form.smtpServer);
    SetText(m_ui->editSender, form.sender);
    SetText(m_ui->editDesignateFrom, form.designateFrom);
    SetText(m_ui->editSubject, form.subject);
    SetText(m_ui->editPort, form.port);
    m_ui->checkSSL->setChecked(form.ssl);
    m_ui->checkUseAuthentication->setChecked(form.useAuthentication);
    SetText(m_ui->editUsername, form.username);
    SetText(m_ui->editPassword, form.password);
    ApplyEnabling();
    for (QCheckBox* box : { m_ui->checkEnableEmail, m_ui->checkSSL, m_ui->checkUseAuthentication })
        connect(box, &QCheckBox::clicked, this, &DlgSettingSendEmail::OnTickClicked);
    connect(m_ui->buttonHITAlerts, &QPushButton::clicked, this, &DlgSettingSendEmail::OnHITAlerts);
    connect(
        m_ui->buttonAdministrativeAlerts, &QPushButton::clicked, this, &DlgSettingSendEmail::OnAdministrativeAlerts);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgSettingSendEmail::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgSettingSendEmail::~DlgSettingSendEmail() = default;

void DlgSettingSendEmail::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnableEmail->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { m_ui->editSMTPServer, m_ui->editSender,
             m_ui->editDesignateFrom, m_ui->editSubject, m_ui->editPort, m_ui->checkSSL, m_ui->checkUseAuthentication,
             m_ui->buttonHITAlerts, m_ui->buttonAdministrativeAlerts })
        control->setEnabled(enabled);
    // Username and password need both e-mail enabled and authentication ticked.
    const bool login = enabled && m_ui->checkUseAuthentication->isChecked();
    m_ui->editUsername->setEnabled(login);
    m_ui->editPassword->setEnabled(login);
}

void DlgSettingSendEmail::OnTickClicked()
{
    // All three flags are rewritten on any click, so the copy matches the boxes whichever one was
    // clicked.
    m_record->m_iEnableEmailAlert = m_ui->checkEnableEmail->isChecked() ? 1 : 0;
    m_record->m_iUseSSL = m_ui->checkSSL->isChecked() ? 1 : 0;
    m_record->m_iUseAuthenticationConnection = m_ui->checkUseAuthentication->isChecked() ? 1 : 0;
    ApplyEnabling();
}

void DlgSettingSendEmail::OnHITAlerts()
{
    // The alert dialog starts from the copy as last stored; edit text not yet taken by Update is
    // not in it. On OK its whole record replaces the copy, while those edits stay in their
    // widgets.
    DlgHITAlert dialog(m_unit, *m_record, this);
    if (dialog.exec() == Accepted)
        *m_record = dialog.Record();
}

void DlgSettingSendEmail::OnAdministrativeAlerts()
{
    DlgSystemAlert dialog(m_unit, *m_record, this);
    if (dialog.exec() == Accepted)
        *m_record = dialog.Record();
}

void DlgSettingSendEmail::OnUpdate()
{
    SettingSendEmailForm form;
    // Flags come from the copy, which OnTickClicked keeps current, rather than from the boxes; the
    // texts come from the edits.
    form.enableEmail = m_record->m_iEnableEmailAlert == 1;
    form.ssl = m_record->m_iUseSSL == 1;
    form.useAuthentication = m_record->m_iUseAuthenticationConnection == 1;
    form.smtpServer = Text(m_ui->editSMTPServer);
    form.sender = Text(m_ui->editSender);
    form.designateFrom = Text(m_ui->editDesignateFrom);
    form.subject = Text(m_ui->editSubject);
    form.port = Text(m_ui->editPort);
    form.username = Text(m_ui->editUsername);
    form.password = Text(m_ui->editPassword);
    const std::string problem = form.Validate();
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    form.Store(*m_record);
    // A disconnected unit is reported as a failed update, and the dialog stays open with the
    // stored copy.
    if (m_unit.Connected() && zqvOmbrelixClient_CtrlSetEmailAlertConfig(m_unit.hClient, *m_record)) {
        Message(this, "Update Successful !");
        accept();
    } else {
        Message(this, "Update Fail !");
    }
}
