/*
 * Shows the main board's serial number and writes it back. The constructor reads the number once,
 * when the unit is connected, and keeps it in a ShownText. OnSet turns the edited text back into
 * bytes through that same ShownText before sending it.
 */
#include "administration/hardware/CDlgBarCode.h"

#include "administration/hardware/SerialNumberText.h"
#include "administration/hardware/ui_CDlgBarCode.h"
#include "client/include/PelmarondClient64.h"
#include "platform/UiServices.h"

CDlgBarCode::CDlgBarCode(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_ui(std::make_unique<Ui::CDlgBarCode>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonSet, &QPushButton::clicked, this, &CDlgBarCode::OnSet);
    SerialNumberBlock block {};
    // When the unit is not connected or the read fails, the edit stays blank and m_number keeps
    // its default.
    if (m_unit.Connected() && zqvOmbrelixClient_CtrlGetBarCodeNumber(m_unit.hClient, block.data())) {
        m_number = ShownText(SerialNumberOf(block));
        m_ui->editNumber->setText(m_number.Shown());
    }
}

CDlgBarCode::~CDlgBarCode() = default;

void CDlgBarCode::OnSet()
{
    if (!m_unit.Connected())
        return;
    std::string number = m_number.Bytes(m_ui->editNumber->text());
    if (!zqvOmbrelixClient_CtrlSetBarCodeNumber(m_unit.hClient, number.data()))
        UiServices::Current().ShowMessage(
            this, QStringLiteral("SetBarCode False"), QStringLiteral("BarCode"), UiServices::Icon::Error);
}
