#include "administration/hardware/CHealthInforDlg.h"

#include "administration/hardware/ui_CHealthInforDlg.h"
#include "client/include/PelmarondClient64.h"

CHealthInforDlg::CHealthInforDlg(const UnitContext& unit, int32_t mode, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CHealthInforDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
    if (!unit.Connected() || (mode != ModeUnit && mode != ModeCamera))
        return;
    char* text = nullptr;
    int length = 0;
    const bool fetched = mode == ModeUnit
        ? zqvOmbrelixClient_CtrlGetHealthInfomation(unit.hClient, text, length)
        : zqvOmbrelixClient_CtrlBrakmor_GetHealthInfomation(unit.hClient, text, length);
    if (fetched && text != nullptr && length > 0)
        m_ui->textReport->setPlainText(QString::fromUtf8(text, length));
    zqvOmbrelixClient_Free(text);
}

CHealthInforDlg::~CHealthInforDlg() = default;
