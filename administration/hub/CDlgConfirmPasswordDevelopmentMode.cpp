/*
 * Checks the typed development-mode password against the stored hash when OK is pressed. The
 * dialog is accepted only on a match, and Cancel rejects it.
 */
#include "administration/hub/CDlgConfirmPasswordDevelopmentMode.h"

#include "administration/hub/DevelopmentModePassword.h"
#include "administration/hub/ui_CDlgConfirmPasswordDevelopmentMode.h"
#include "platform/UiServices.h"

CDlgConfirmPasswordDevelopmentMode::CDlgConfirmPasswordDevelopmentMode(std::string expectedHash, QWidget* parent)
    : QDialog(parent)
    , m_expectedHash(std::move(expectedHash))
    , m_ui(std::make_unique<Ui::CDlgConfirmPasswordDevelopmentMode>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &CDlgConfirmPasswordDevelopmentMode::OnOk);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgConfirmPasswordDevelopmentMode::~CDlgConfirmPasswordDevelopmentMode() = default;

void CDlgConfirmPasswordDevelopmentMode::OnOk()
{
    // An empty hash means no password was set. The dialog stays open, and Matches would refuse an
    // empty hash anyway because it finds no '$'.
    if (m_expectedHash.empty()) {
        UiServices::Current().ShowMessage(this,
            QStringLiteral("No development-mode password is set. The README (\"Development-mode password\") tells "
                           "how to set one with %1.")
                .arg(QString::fromUtf8(DevelopmentModePassword::kOption)));
        return;
    }
    const std::string typed = m_ui->editPassword->text().toStdString();
    if (!DevelopmentModePassword::Matches(m_expectedHash, typed)) {
        UiServices::Current().ShowMessage(this, QStringLiteral("Password is incorrect. Please check your password."));
        // The wrong entry is selected so the next try overwrites it at once.
        m_ui->editPassword->selectAll();
        return;
    }
    // The field is emptied before accepting, so the typed password does not stay in the widget.
    m_ui->editPassword->clear();
    accept();
}
