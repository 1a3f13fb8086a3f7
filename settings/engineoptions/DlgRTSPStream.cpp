/*
 * Edits a copy of the RTSP stream setting handed over by the opener. Six digit-only edits follow
 * the order of RTSPStreamForm::Numbers, and two resize check boxes enable the JPEG quality and
 * down-ratio edits of their own stream. Update turns the edits back into a record through
 * RTSPStreamForm::Read, sends it, and closes on success after keeping the sent record in the
 * dialog's own copy.
 */
#include "settings/engineoptions/DlgRTSPStream.h"

#include "platform/UiServices.h"
#include "settings/engineoptions/RTSPStreamForm.h"
#include "ui_DlgRTSPStream.h"

#include <QRegularExpressionValidator>

DlgRTSPStream::DlgRTSPStream(const UnitContext& unit, const RTSPStreamSetting& record, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgRTSPStream>())
    , m_unit(unit)
    , m_record(record)
{
    m_ui->setupUi(this);
    // The array order must match RTSPStreamForm::Numbers, because Show and Read address the six
    // texts by index only.
    m_numbers = { m_ui->editIRFramerate, m_ui->editColorFramerate, m_ui->editIRJpegQuality, m_ui->editIRDownRatio,
        m_ui->editColorJpegQuality, m_ui->editColorDownRatio };
    const RTSPStreamForm::Numbers shown = RTSPStreamForm::Show(m_record);
    // The dialog owns one validator, and all six edits share it.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    for (std::size_t i = 0; i < m_numbers.size(); ++i) {
        QLineEdit* edit = m_numbers[i];
        edit->setValidator(digits);
        edit->setText(QString::fromStdString(shown[i]));
        // An emptied edit is refilled with "0" at once, so Read never sees an empty text; the
        // inner setText re-enters this slot with a non-empty text and stops there.
        connect(edit, &QLineEdit::textChanged, this, [edit](const QString& text) {
            if (text.isEmpty())
                edit->setText("0");
        });
    }
    m_ui->checkIRResize->setChecked(m_record.m_iIRNeedResizeResolution != 0);
    m_ui->checkColorResize->setChecked(m_record.m_iColorNeedResizeResolution != 0);
    // setChecked raises no clicked signal, so the enabling is applied once by hand before
    // connecting.
    ApplyEnabling();
    connect(m_ui->checkIRResize, &QCheckBox::clicked, this, &DlgRTSPStream::ApplyEnabling);
    connect(m_ui->checkColorResize, &QCheckBox::clicked, this, &DlgRTSPStream::ApplyEnabling);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgRTSPStream::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgRTSPStream::~DlgRTSPStream() = default;

// The frame rate edits stay usable whatever the boxes say; only quality and down ratio follow
// their stream's resize box.
void DlgRTSPStream::ApplyEnabling()
{
    const bool ir = m_ui->checkIRResize->isChecked();
    const bool color = m_ui->checkColorResize->isChecked();
    m_ui->editIRJpegQuality->setEnabled(ir);
    m_ui->editIRDownRatio->setEnabled(ir);
    m_ui->editColorJpegQuality->setEnabled(color);
    m_ui->editColorDownRatio->setEnabled(color);
}

void DlgRTSPStream::OnUpdate()
{
    // When offline, the button does nothing and shows no message.
    if (!m_unit.Connected())
        return;
    RTSPStreamForm::Numbers numbers;
    for (std::size_t i = 0; i < m_numbers.size(); ++i)
        numbers[i] = m_numbers[i]->text().toStdString();
    // Read starts from m_record, so fields the dialog does not show, such as the frame sizes, go
    // back as fetched.
    RTSPStreamSetting record = RTSPStreamForm::Read(
        m_record, numbers, m_ui->checkIRResize->isChecked(), m_ui->checkColorResize->isChecked());
    const bool sent = zqvOmbrelixClient_CtrlBrakmor_SetRTSPStreamSetting(m_unit.hClient, &record);
    UiServices::Current().ShowMessage(this, sent ? RTSPStreamTexts::kUpdated : RTSPStreamTexts::kUpdateFailed);
    if (sent) {
        // Only the dialog's own copy is updated; the opener's record, passed as const, is not
        // changed.
        m_record = record;
        accept();
    }
}
