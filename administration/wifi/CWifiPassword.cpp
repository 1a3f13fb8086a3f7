/*
 * A modal dialog that keeps the typed password only when OK is pressed; Cancel rejects without
 * storing it.
 */
#include "administration/wifi/CWifiPassword.h"

#include "administration/wifi/ui_CWifiPassword.h"

CWifiPassword::CWifiPassword(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CWifiPassword>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &CWifiPassword::OnOk);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defaulted here, where Ui::CWifiPassword is a complete type, as the unique_ptr needs to delete
// it.
CWifiPassword::~CWifiPassword() = default;

void CWifiPassword::OnOk()
{
    m_password = m_ui->editPassword->text();
    accept();
}
