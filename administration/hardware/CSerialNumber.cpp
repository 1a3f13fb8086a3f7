/*
 * Reads the camera board's serial number into an edit that a check box unlocks. The dialog ends
 * accepted only when Apply finds the number changed. m_shown holds the board's bytes from Fetch,
 * Number turns the edit's text back into bytes through a ShownText of those bytes, and OnApply
 * compares the two.
 */
#include "administration/hardware/CSerialNumber.h"

#include "administration/hardware/SerialNumberText.h"
#include "administration/hardware/ui_CSerialNumber.h"
#include "client/include/PelmarondClient64.h"
#include "console/ShownText.h"
#include "platform/UiServices.h"

CSerialNumber::CSerialNumber(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_ui(std::make_unique<Ui::CSerialNumber>())
{
    m_ui->setupUi(this);
    connect(m_ui->checkEdit, &QCheckBox::toggled, this, &CSerialNumber::OnEditToggled);
    connect(m_ui->buttonApply, &QPushButton::clicked, this, &CSerialNumber::OnApply);
}

CSerialNumber::~CSerialNumber() = default;

void CSerialNumber::Fetch()
{
    SerialNumberBlock block {};
    if (m_unit.Connected() && zqvOmbrelixClient_CtrlBrakmor_GetBarCodeNumber(m_unit.hClient, block.data())) {
        m_shown = SerialNumberOf(block);
        // On failure m_shown and the edit keep what they held before.
        m_ui->editNumber->setText(WireText::FromWire(m_shown));
        return;
    }
    UiServices::Current().ShowMessage(
        this, QStringLiteral("Cannot GET Serial Number."), QStringLiteral("Connection Error"), UiServices::Icon::Error);
}

int CSerialNumber::exec()
{
    // Fetch runs on every exec, so each run starts from the board's current number.
    Fetch();
    return QDialog::exec();
}

std::string CSerialNumber::Number() const
{
    // The text is converted against m_shown, the bytes it was shown from.
    return ShownText(m_shown).Bytes(m_ui->editNumber->text());
}

void CSerialNumber::OnEditToggled(bool editing)
{
    m_ui->editNumber->setEnabled(editing);
    m_ui->buttonApply->setEnabled(editing);
    if (editing) {
        m_ui->editNumber->setFocus();
        m_ui->editNumber->selectAll();
    }
}

void CSerialNumber::OnApply()
{
    // When SerialNumberChanged finds no change, the dialog ends with reject and the opener sends
    // nothing.
    if (SerialNumberChanged(m_shown, Number()))
        accept();
    else
        reject();
}
