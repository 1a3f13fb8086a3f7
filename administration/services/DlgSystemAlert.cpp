/*
 * Edits the administrative e-mail alerts on a SystemAlertForm that holds a copy of the record.
 * Tick boxes write straight into the copy's flags through the Ticks table, and combo picks set the
 * form's period and hour indices. Update copies the edits' texts into the form, validates them,
 * stores them into the copy and accepts. Nothing is sent from here; the opener reads Record()
 * after an accepted run and replaces its own copy.
 */
#include "administration/services/DlgSystemAlert.h"

#include "administration/services/DialogFields.h"
#include "administration/services/EmailAlertForms.h"
#include "ui_DlgSystemAlert.h"

#include <utility>
#include <vector>

using namespace DialogFields;

namespace {

// Each check box and the record field it stands for.
std::vector<std::pair<QCheckBox*, int32_t*>> Ticks(Ui::DlgSystemAlert& ui, EmailAlertConfig& r)
{
    // Built anew on each call from the given ui and record, so its pointers stay valid only while
    // both live; the constructor and OnTickClicked use it to read and write all ten flags in one
    // pass.
    return {
        { ui.checkEnableAdminAlert, &r.m_iEnableAdminAlert },
        { ui.checkLaunchConfirmation, &r.m_iEnableSystemLaunchConfirmation },
        { ui.checkCameraActiveDeactive, &r.m_iEnableSystemCameraActiveDeactive },
        { ui.checkLimitSystemMessage, &r.m_iEnableLimitSystemMessage },
        { ui.checkCameraLostPower, &r.m_iEnableAlertCameraLostPower },
        { ui.checkCameraLostVideo, &r.m_iEnableAlertCameraLostVideo },
        { ui.checkCameraNotDetection, &r.m_iEnableAlertCameraNotDetection },
        { ui.checkOutOfCalibration, &r.m_iEnableAlertCameraOutOfCalibration },
        { ui.checkNotPerformingWell, &r.m_iEnableAlertCameraNotPerformingWell },
        { ui.checkLimitHealthMessage, &r.m_iEnableLimitHealthMessage },
    };
}

} // namespace

DlgSystemAlert::DlgSystemAlert(const UnitContext& unit, const EmailAlertConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_form(std::make_unique<SystemAlertForm>(record))
    , m_ui(std::make_unique<Ui::DlgSystemAlert>())
{
    m_ui->setupUi(this);
    for (QLineEdit* number : { m_ui->editSystemLimitValue, m_ui->editPowerLossMinutes, m_ui->editVideoLossMinutes,
             m_ui->editHealthLimitValue })
        DigitsOnly(number);
    // The video-loss alert exists but is not shown.
    m_ui->label_editVideoLossMinutes->hide();
    m_ui->editVideoLossMinutes->hide();
    m_ui->comboSystemLimitPeriod->addItems({ "Hour", "Day" });
    // Entry i shows i + 1 hours, so noDetectionHours holds an index: index 0 is shown as 1.
    for (int hour = 1; hour <= SystemAlertForm::kHourChoices; ++hour)
        m_ui->comboNoDetectionHours->addItem(QString::number(hour));
    m_ui->comboHealthLimitPeriod->addItems({ "Hour", "Day", "Camera/Hour", "Camera/Day" });

    for (const auto& [box, field] : Ticks(*m_ui, m_form->record)) {
        // A box is ticked only when its flag is exactly 1; any other value shows unticked.
        box->setChecked(*field == 1);
        connect(box, &QCheckBox::clicked, this, &DlgSystemAlert::OnTickClicked);
    }
    SetText(m_ui->editAddress, m_form->address);
    SetText(m_ui->editSystemLimitValue, m_form->systemLimitValue);
    SetText(m_ui->editPowerLossMinutes, m_form->powerLossMinutes);
    SetText(m_ui->editVideoLossMinutes, m_form->videoLossMinutes);
    SetText(m_ui->editHealthLimitValue, m_form->healthLimitValue);
    m_ui->comboSystemLimitPeriod->setCurrentIndex(m_form->systemLimitPeriod);
    m_ui->comboNoDetectionHours->setCurrentIndex(m_form->noDetectionHours);
    m_ui->comboHealthLimitPeriod->setCurrentIndex(m_form->healthLimitPeriod);
    ApplyEnabling();

    // A value that no entry shows stays unless the user picks an entry.
    connect(m_ui->comboSystemLimitPeriod, &QComboBox::activated, this,
        [this](int index) { m_form->systemLimitPeriod = index; });
    connect(m_ui->comboNoDetectionHours, &QComboBox::activated, this,
        [this](int index) { m_form->noDetectionHours = index; });
    connect(m_ui->comboHealthLimitPeriod, &QComboBox::activated, this,
        [this](int index) { m_form->healthLimitPeriod = index; });
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgSystemAlert::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgSystemAlert::~DlgSystemAlert() = default;

const EmailAlertConfig& DlgSystemAlert::Record() const
{
    return m_form->record;
}

void DlgSystemAlert::ApplyEnabling()
{
    // Every alert box and the address follow the admin-alert box; each value control below needs
    // both that box and its own.
    const bool enabled = m_ui->checkEnableAdminAlert->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { m_ui->editAddress, m_ui->checkLaunchConfirmation,
             m_ui->checkCameraActiveDeactive, m_ui->checkLimitSystemMessage, m_ui->checkCameraLostPower,
             m_ui->checkCameraLostVideo, m_ui->checkCameraNotDetection, m_ui->checkOutOfCalibration,
             m_ui->checkNotPerformingWell, m_ui->checkLimitHealthMessage })
        control->setEnabled(enabled);
    const auto follow = [enabled](QCheckBox* box, std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls)
            control->setEnabled(enabled && box->isChecked());
    };
    follow(m_ui->checkLimitSystemMessage, { m_ui->editSystemLimitValue, m_ui->comboSystemLimitPeriod });
    follow(m_ui->checkCameraLostPower, { m_ui->editPowerLossMinutes });
    follow(m_ui->checkCameraLostVideo, { m_ui->editVideoLossMinutes });
    follow(m_ui->checkCameraNotDetection, { m_ui->comboNoDetectionHours });
    follow(m_ui->checkLimitHealthMessage, { m_ui->editHealthLimitValue, m_ui->comboHealthLimitPeriod });
}

void DlgSystemAlert::OnTickClicked()
{
    // All flags are rewritten from the boxes on any click, then enabling follows.
    for (const auto& [box, field] : Ticks(*m_ui, m_form->record))
        *field = box->isChecked() ? 1 : 0;
    ApplyEnabling();
}

void DlgSystemAlert::OnUpdate()
{
    m_form->address = Text(m_ui->editAddress);
    m_form->systemLimitValue = Text(m_ui->editSystemLimitValue);
    m_form->powerLossMinutes = Text(m_ui->editPowerLossMinutes);
    // The hidden video-loss edit is still read and validated, so the value it was loaded with goes
    // back through the form.
    m_form->videoLossMinutes = Text(m_ui->editVideoLossMinutes);
    m_form->healthLimitValue = Text(m_ui->editHealthLimitValue);
    const std::string problem = m_form->Validate();
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    // Store writes the form's texts and indices into the copy that Record() returns to the opener.
    m_form->Store();
    accept();
}
