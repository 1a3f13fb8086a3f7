/*
 * Builds the About box from its designer form and shows the program's icon at 32 x 32 pixels.
 */
#include "console/CAboutDlg_Custom.h"

#include "console/ProgramIcon.h"
#include "ui_CAboutDlg_Custom.h"

CAboutDlg_Custom::CAboutDlg_Custom(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CAboutDlg_Custom>())
{
    m_ui->setupUi(this);
    m_ui->labelIcon->setPixmap(ProgramIcon().pixmap(32, 32));
}

CAboutDlg_Custom::~CAboutDlg_Custom() = default;
