/*
 * Edits one sensor register entry: the constructor fills a sorted register box from the standard
 * register table and shows the given value, and accept checks the typed value and the register
 * before storing both for RegisterId and Value to read after exec. When OK is refused nothing is
 * stored, so the given values stay.
 */
#include "settings/cameraswitching/CDlgDetailSensorSetting.h"

#include "foundation/NumberText.h"
#include "platform/UiServices.h"
#include "settings/cameraswitching/SensorRegisterTable.h"
#include "settings/cameraswitching/SensorSettingForm.h"
#include "ui_CDlgDetailSensorSetting.h"

#include <charconv>
#include <string>

CDlgDetailSensorSetting::CDlgDetailSensorSetting(int32_t registerId, int32_t value, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgDetailSensorSetting>())
    , m_iRegisterId(registerId)
    , m_iValue(value)
{
    m_ui->setupUi(this);
    m_ui->comboRegister->SetSorted(true);
    for (const auto& [id, name] : SensorRegisterTable::Standard().names)
        m_ui->comboRegister->AddItem(QString::fromStdString(name), id);
    // No entry is shown unless SelectByData finds the given id; ids below 1 are never looked up.
    m_ui->comboRegister->setCurrentIndex(-1);
    if (registerId >= 1)
        m_ui->comboRegister->SelectByData(registerId);
    m_ui->editValue->setText(QString::fromStdString(FormatInt(value)));
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CDlgDetailSensorSetting::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CDlgDetailSensorSetting::reject);
}

CDlgDetailSensorSetting::~CDlgDetailSensorSetting() = default;

void CDlgDetailSensorSetting::accept()
{
    const std::string text = m_ui->editValue->text().trimmed().toStdString();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be one integer that from_chars reads to its end: "12a", "+5", an
    // empty text and values beyond int32_t are all refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        UiServices::Current().ShowMessage(this, "Please enter an integer.");
        m_ui->editValue->setFocus();
        return;
    }
    const int32_t chosen = m_ui->comboRegister->currentIndex() >= 0 ? m_ui->comboRegister->GetSelectedData() : 0;
    if (chosen == 0 && m_iRegisterId == 0) {
        UiServices::Current().ShowMessage(this, SensorSettingForm::kChooseRegister);
        m_ui->comboRegister->setFocus();
        return;
    }
    if (chosen != 0)
        m_iRegisterId = chosen;
    m_iValue = value;
    QDialog::accept();
}
