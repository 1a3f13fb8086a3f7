/*
 * Edits the diagnostic part of the opener's record: Fill loads the record into a form object and
 * the widgets, ApplyEnabling keeps the fields' enabled state in line with two check boxes, OnOK
 * builds a form from the widgets, validates it and stores it back, and OnSetDefault writes
 * defaults into the record and refills. The record is written only by OnOK and OnSetDefault.
 */
#include "administration/services/CDlgKovasDiagnostic.h"

#include "administration/services/DialogFields.h"
#include "administration/services/RecordDefaults.h"
#include "administration/services/ServicesSettings.h"
#include "ui_CDlgKovasDiagnostic.h"

using namespace DialogFields;

CDlgKovasDiagnostic::CDlgKovasDiagnostic(
    const UnitContext& unit, tagKovasDiagnosticSystemConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_record(record)
    , m_ui(std::make_unique<Ui::CDlgKovasDiagnostic>())
{
    m_ui->setupUi(this);
    for (QLineEdit* number : { m_ui->editMaxRecord, m_ui->editMaxTime, m_ui->editTotalTimeUpload,
             m_ui->editFrequencyUpload, m_ui->editTotalImageNeedUpload })
        DigitsOnly(number);
    // The image-upload controls exist but are not shown.
    for (QWidget* hidden : std::initializer_list<QWidget*> { m_ui->label_editTotalTimeUpload, m_ui->editTotalTimeUpload,
             m_ui->label_editFrequencyUpload, m_ui->editFrequencyUpload, m_ui->label_editTotalImageNeedUpload,
             m_ui->editTotalImageNeedUpload })
        hidden->hide();
    Fill();
    // Both boxes lead to ApplyEnabling because the image fields depend on both.
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &CDlgKovasDiagnostic::ApplyEnabling);
    connect(m_ui->checkUploadImage, &QCheckBox::clicked, this, &CDlgKovasDiagnostic::ApplyEnabling);
    connect(m_ui->buttonSetDefault, &QPushButton::clicked, this, &CDlgKovasDiagnostic::OnSetDefault);
    connect(m_ui->buttonOK, &QPushButton::clicked, this, &CDlgKovasDiagnostic::OnOK);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgKovasDiagnostic::~CDlgKovasDiagnostic() = default;

void CDlgKovasDiagnostic::Fill()
{
    KovasDiagnosticForm form;
    form.Load(m_record);
    m_ui->checkEnable->setChecked(form.enable);
    SetText(m_ui->editServerAddress, form.serverAddress);
    SetText(m_ui->editMaxRecord, form.maxRecord);
    SetText(m_ui->editMaxTime, form.maxTime);
    m_ui->checkUploadPlateImage->setChecked(form.uploadPlateImage);
    m_ui->checkUploadImage->setChecked(form.uploadImage);
    SetText(m_ui->editTotalTimeUpload, form.totalTimeUpload);
    SetText(m_ui->editFrequencyUpload, form.frequencyUpload);
    SetText(m_ui->editTotalImageNeedUpload, form.totalImageNeedUpload);
    m_ui->checkUploadImageIR->setChecked(form.uploadImageIR);
    m_ui->checkUploadImageColor->setChecked(form.uploadImageColor);
    // setChecked does not emit clicked, so Fill brings the enabled state in line itself.
    ApplyEnabling();
}

void CDlgKovasDiagnostic::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*> { m_ui->editServerAddress, m_ui->editMaxRecord,
             m_ui->editMaxTime, m_ui->checkUploadImage, m_ui->checkUploadPlateImage })
        field->setEnabled(enabled);
    // With Enable on and Upload Image off, the first five fields are on and these five off; with
    // Enable off, all ten are off.
    const bool images = enabled && m_ui->checkUploadImage->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*> { m_ui->editTotalTimeUpload, m_ui->editFrequencyUpload,
             m_ui->editTotalImageNeedUpload, m_ui->checkUploadImageIR, m_ui->checkUploadImageColor })
        field->setEnabled(images);
}

void CDlgKovasDiagnostic::OnOK()
{
    // The values follow the order in which Fill reads the form's members, since aggregate
    // initialisation depends on member order.
    const KovasDiagnosticForm form { m_ui->checkEnable->isChecked(), Text(m_ui->editServerAddress),
        Text(m_ui->editMaxRecord), Text(m_ui->editMaxTime), m_ui->checkUploadPlateImage->isChecked(),
        m_ui->checkUploadImage->isChecked(), Text(m_ui->editTotalTimeUpload), Text(m_ui->editFrequencyUpload),
        Text(m_ui->editTotalImageNeedUpload), m_ui->checkUploadImageIR->isChecked(),
        m_ui->checkUploadImageColor->isChecked() };
    const std::string problem = form.Validate();
    if (!problem.empty()) {
        // On a problem the dialog stays open and the record is untouched.
        Message(this, problem);
        return;
    }
    // Sending the record is the opener's job after accept.
    form.Store(m_record);
    accept();
}

void CDlgKovasDiagnostic::OnSetDefault()
{
    // Writes the defaults into the record at once, so they remain even if the dialog is then
    // cancelled.
    SetDefaultKovasDiagnostic(m_record, CurrentServicesSettings());
    Fill();
}
