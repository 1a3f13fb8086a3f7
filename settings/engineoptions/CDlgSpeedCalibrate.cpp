/*
 * Edits the speed-calibration settings kept in a file given by the caller. Load fills the fields,
 * Defaults refills them, and OK builds the settings text, writes it to the file, then sends it to
 * the unit.
 */
#include "settings/engineoptions/CDlgSpeedCalibrate.h"

#include "client/include/PelmarondClient64.h"
#include "platform/UiServices.h"
#include "ui_CDlgSpeedCalibrate.h"

#include <limits>

namespace {

constexpr const char* kMph = "mph";

} // namespace

CDlgSpeedCalibrate::CDlgSpeedCalibrate(const UnitContext& unit, std::filesystem::path file, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgSpeedCalibrate>())
    , m_unit(unit)
    , m_file(std::move(file))
{
    m_ui->setupUi(this);
    // Index 0 is kmph and 1 is mph. Show picks the index from fields.mph and Read compares the
    // current text with kMph, so the two agree only while this order holds.
    m_ui->comboUnit->addItems({ "kmph", kMph });
    Show(SpeedCalibrateForm::Load(m_file));
    // Defaults receives what the fields hold now, not the file's contents.
    connect(m_ui->buttonDefault, &QPushButton::clicked, this, [this] { Show(SpeedCalibrateForm::Defaults(Read())); });
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &CDlgSpeedCalibrate::OnOk);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgSpeedCalibrate::~CDlgSpeedCalibrate() = default;

void CDlgSpeedCalibrate::Show(const SpeedCalibrateForm::Fields& fields)
{
    m_ui->comboUnit->setCurrentIndex(fields.mph ? 1 : 0);
    m_ui->editVelocity->setText(QString::fromStdString(fields.velocity));
    m_ui->editNumber->setText(QString::fromStdString(fields.number));
    m_ui->editMinutes->setText(QString::fromStdString(fields.minutes));
    m_ui->checkUpdateVelocityOnly->setChecked(fields.updateVelocityOnly);
}

SpeedCalibrateForm::Fields CDlgSpeedCalibrate::Read() const
{
    SpeedCalibrateForm::Fields fields;
    fields.velocity = m_ui->editVelocity->text().toStdString();
    fields.mph = m_ui->comboUnit->currentText() == kMph;
    fields.number = m_ui->editNumber->text().toStdString();
    fields.minutes = m_ui->editMinutes->text().toStdString();
    fields.updateVelocityOnly = m_ui->checkUpdateVelocityOnly->isChecked();
    return fields;
}

void CDlgSpeedCalibrate::OnOk()
{
    SpeedCalibrateForm::Settings settings = SpeedCalibrateForm::Build(Read());
    if (!settings.problem.empty()) {
        Message(settings.problem.c_str());
        return;
    }
    // The file is written before anything is sent, so it is updated even when the unit is
    // unconnected or rejects the text.
    if (!SpeedCalibrateForm::Save(m_file, settings.text)) {
        Message(SpeedCalibrateTexts::kCannotWrite);
        return;
    }
    if (!m_unit.Connected())
        return;
    // The size check keeps the cast to int from overflowing; a text longer than INT_MAX counts as
    // a failed send.
    const bool sent = settings.text.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
        && zqvOmbrelixClient_CtrlInitColorCalibration(
            m_unit.hClient, settings.text.data(), static_cast<int>(settings.text.size()));
    if (!sent) {
        Message(SpeedCalibrateTexts::kSendFailed);
        return;
    }
    SpeedCalibrateForm::Save(m_file, settings.text);
    Message(SpeedCalibrateTexts::kFinished);
    accept();
}

void CDlgSpeedCalibrate::Message(const char* text)
{
    // Message texts are taken as UTF-8.
    UiServices::Current().ShowMessage(this, QString::fromUtf8(text));
}
