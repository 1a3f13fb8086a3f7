/*
 * Fetches one health report at construction and shows it as plain text; the mode picks either the
 * unit's library call or the camera board's.
 */
#include "administration/hardware/CHealthInforDlg.h"

#include "administration/hardware/ui_CHealthInforDlg.h"
#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "console/WireText.h"

CHealthInforDlg::CHealthInforDlg(const UnitContext& unit, int32_t mode, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CHealthInforDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
    // An unknown mode or a unit that is not connected leaves the text empty.
    if (!unit.Connected() || (mode != ModeUnit && mode != ModeCamera))
        return;
    LibraryBuffer<char> text;
    const bool fetched = mode == ModeUnit
        ? zqvOmbrelixClient_CtrlGetHealthInfomation(unit.hClient, text.Out(), text.Count())
        : zqvOmbrelixClient_CtrlBrakmor_GetHealthInfomation(unit.hClient, text.Out(), text.Count());
    // The count is passed to FromWire, so the text is not read up to a terminator; a null or empty
    // buffer shows nothing.
    if (fetched && text.Get() != nullptr && text.CountValue() > 0)
        m_ui->textReport->setPlainText(WireText::FromWire(text.Get(), static_cast<std::size_t>(text.CountValue())));
}

CHealthInforDlg::~CHealthInforDlg() = default;
