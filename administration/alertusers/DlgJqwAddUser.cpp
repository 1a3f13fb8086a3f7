/*
 * Shows a JqwAddUserForm in the add/edit user dialog. On Accept it copies the widgets back into
 * the form and lets the form build the record that the caller reads after exec(). The rules live
 * in the form; the dialog only shows the form's problem text and stays open.
 */
#include "administration/alertusers/DlgJqwAddUser.h"

#include "platform/UiServices.h"
#include "ui_DlgJqwAddUser.h"

DlgJqwAddUser::DlgJqwAddUser(JqwAddUserForm form, QWidget* parent)
    : QDialog(parent)
    , m_form(std::move(form))
    , m_ui(std::make_unique<Ui::DlgJqwAddUser>())
{
    m_ui->setupUi(this);
    setWindowTitle(QString::fromUtf8(m_form.Caption()));
    m_ui->buttonAccept->setText(QString::fromUtf8(m_form.AcceptCaption()));
    m_ui->buttonAccept->setAccessibleName(m_ui->buttonAccept->text());
    m_ui->editUsername->setText(QString::fromStdString(m_form.username));
    // The name is fixed while editing, and Apply keeps the stored name in that case too.
    m_ui->editUsername->setEnabled(!m_form.Editing());
    m_ui->editPassword->setText(QString::fromStdString(m_form.password));
    m_ui->editConfirm->setText(QString::fromStdString(m_form.confirm));
    (m_form.active ? m_ui->radioActive : m_ui->radioInactive)->setChecked(true);
    m_ui->checkForceReceiverComment->setChecked(m_form.forceReceiverComment);
    connect(m_ui->buttonAccept, &QPushButton::clicked, this, &DlgJqwAddUser::OnAccept);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgJqwAddUser::~DlgJqwAddUser() = default;

void DlgJqwAddUser::OnAccept()
{
    m_form.username = m_ui->editUsername->text().toStdString();
    m_form.password = m_ui->editPassword->text().toStdString();
    m_form.confirm = m_ui->editConfirm->text().toStdString();
    m_form.active = m_ui->radioActive->isChecked();
    m_form.forceReceiverComment = m_ui->checkForceReceiverComment->isChecked();
    // A non-empty problem leaves the dialog open so the fields can be corrected. Apply returns
    // before touching m_record in that case, so m_record is filled only on an empty result.
    const std::string problem = m_form.Apply(m_record);
    if (!problem.empty()) {
        UiServices::Current().ShowMessage(this, QString::fromStdString(problem));
        return;
    }
    accept();
}
