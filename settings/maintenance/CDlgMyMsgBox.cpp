/*
 * Shows a title and a long body: the body is set once, OK closes with accept, and the title also
 * names the text box for accessibility tools.
 */
#include "settings/maintenance/CDlgMyMsgBox.h"

#include "ui_CDlgMyMsgBox.h"

CDlgMyMsgBox::CDlgMyMsgBox(const QString& title, const QString& body, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgMyMsgBox>())
{
    m_ui->setupUi(this);
    setWindowTitle(title);
    m_ui->editBody->setPlainText(body);
    m_ui->editBody->setAccessibleName(title);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &QDialog::accept);
}

CDlgMyMsgBox::~CDlgMyMsgBox() = default;
