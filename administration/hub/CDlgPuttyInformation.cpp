/*
 * Collects the SSH login. On OK the three fields go to PuttyLoginProblem: the first problem is
 * shown and the dialog stays open, otherwise user and password are kept for the caller and the
 * dialog is accepted.
 */
#include "administration/hub/CDlgPuttyInformation.h"

#include "administration/hub/PuttyLoginForm.h"
#include "administration/hub/ui_CDlgPuttyInformation.h"
#include "platform/UiServices.h"

CDlgPuttyInformation::CDlgPuttyInformation(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgPuttyInformation>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &CDlgPuttyInformation::OnOk);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgPuttyInformation::~CDlgPuttyInformation() = default;

void CDlgPuttyInformation::OnOk()
{
    const std::string user = m_ui->editUser->text().toStdString();
    const std::string password = m_ui->editPassword->text().toStdString();
    const std::string problem = PuttyLoginProblem(user, password, m_ui->editConfirm->text().toStdString());
    if (!problem.empty()) {
        UiServices::Current().ShowMessage(this, QString::fromStdString(problem));
        return;
    }
    // These are set only after validation, so the getters return empty strings unless OK
    // succeeded.
    m_strUserName = user;
    m_strPassword = password;
    accept();
}
