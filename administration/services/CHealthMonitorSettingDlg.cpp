/*
 * Edits the unit's health monitor settings and talks to the camera itself: the constructor fills
 * the record with defaults, reads it from the camera when connected and shows it, and OnOK
 * validates the form, stores it in the record and writes it back, closing as accepted only when
 * that write worked.
 */
#include "administration/services/CHealthMonitorSettingDlg.h"

#include "administration/services/DialogFields.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesSettings.h"
#include "platform/UiServices.h"
#include "ui_CHealthMonitorSettingDlg.h"

using namespace DialogFields;

namespace {

void ReportFailure(QWidget* parent)
{
    UiServices::Current().ShowMessage(
        parent, "Cannot read health monitor config from camera", "ReadHealthMonitorConfig", UiServices::Icon::Error);
}

} // namespace

CHealthMonitorSettingDlg::CHealthMonitorSettingDlg(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_ui(std::make_unique<Ui::CHealthMonitorSettingDlg>())
{
    m_ui->setupUi(this);
    for (QLineEdit* number :
        { m_ui->editTimeUpload, m_ui->editTimeCheckTemperature, m_ui->editMaxTemperature, m_ui->editMinEMMCSpace })
        Integer(number);
    // The temperature and storage fields exist but are not shown.
    for (QWidget* hidden :
        std::initializer_list<QWidget*> { m_ui->label_editTimeCheckTemperature, m_ui->editTimeCheckTemperature,
            m_ui->unit_editTimeCheckTemperature, m_ui->label_editMaxTemperature, m_ui->editMaxTemperature,
            m_ui->label_editMinEMMCSpace, m_ui->editMinEMMCSpace, m_ui->unit_editMinEMMCSpace })
        hidden->hide();

    // Defaults first, so an unconnected unit shows defaults without any message.
    InitHealthMonitorConfig(m_record, CurrentServicesSettings());
    if (m_unit.Connected() && !zqvOmbrelixClient_CtrlReadHealthMonitorConfig(m_unit.hClient, &m_record)) {
        ReportFailure(this);
        // After a failed read the defaults are set again, so the form shows defaults rather than
        // whatever the read left in the record.
        InitHealthMonitorConfig(m_record, CurrentServicesSettings());
    }
    HealthMonitorForm form;
    form.Load(m_record);
    m_ui->checkEnable->setChecked(form.enable);
    SetText(m_ui->editWebService, form.webService);
    SetText(m_ui->editTimeUpload, form.timeUpload);
    SetText(m_ui->editTimeCheckTemperature, form.timeCheckTemperature);
    SetText(m_ui->editMaxTemperature, form.maxTemperature);
    SetText(m_ui->editMinEMMCSpace, form.minEmmcSpace);
    connect(m_ui->buttonOK, &QPushButton::clicked, this, &CHealthMonitorSettingDlg::OnOK);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CHealthMonitorSettingDlg::~CHealthMonitorSettingDlg() = default;

void CHealthMonitorSettingDlg::OnOK()
{
    const HealthMonitorForm form { m_ui->checkEnable->isChecked(), Text(m_ui->editWebService),
        Text(m_ui->editTimeUpload), Text(m_ui->editTimeCheckTemperature), Text(m_ui->editMaxTemperature),
        Text(m_ui->editMinEMMCSpace) };
    const std::string problem = form.Validate();
    // A problem keeps the dialog open with nothing sent.
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    form.Store(m_record);
    // An unconnected unit counts as not sent and gets the same message as a failed write.
    const bool sent = m_unit.Connected() && zqvOmbrelixClient_CtrlWriteHealthMonitorConfig(m_unit.hClient, &m_record);
    if (!sent)
        ReportFailure(this);
    // A valid form always closes the dialog; Rejected tells the caller the camera did not take the
    // settings.
    done(sent ? Accepted : Rejected);
}
