/*
 * Fetches the unit's overview-image resize values into a check box and two edits. On Apply it
 * checks the texts with ResizeOverviewImageForm, then converts and sends them. The check box only
 * enables or disables the width and quality edits.
 */
#include "settings/engineoptions/CDlgResizeOverviewImage.h"

#include "client/include/PelmarondClient64.h"
#include "foundation/NumberText.h"
#include "platform/UiServices.h"
#include "settings/engineoptions/ResizeOverviewImageForm.h"
#include "ui_CDlgResizeOverviewImage.h"

CDlgResizeOverviewImage::CDlgResizeOverviewImage(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgResizeOverviewImage>())
    , m_unit(unit)
{
    m_ui->setupUi(this);
    // Zero defaults, which reach the fields only when the fetch succeeds.
    int enable = 0;
    int width = 0;
    int quality = 0;
    // A failed fetch leaves the fields empty, without a message.
    if (m_unit.Connected() && zqvOmbrelixClient_CtrlGetResizeOverviewImage(m_unit.hClient, enable, width, quality)) {
        m_ui->checkEnable->setChecked(enable != 0);
        m_ui->editWidth->setText(QString::fromStdString(FormatInt(width)));
        m_ui->editQuality->setText(QString::fromStdString(FormatInt(quality)));
    }
    // Run once so the edits start out matching the check box, whether or not the fetch succeeded.
    ApplyEnabling();
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &CDlgResizeOverviewImage::ApplyEnabling);
    connect(m_ui->buttonApply, &QPushButton::clicked, this, &CDlgResizeOverviewImage::OnApply);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgResizeOverviewImage::~CDlgResizeOverviewImage() = default;

void CDlgResizeOverviewImage::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    m_ui->editWidth->setEnabled(enabled);
    m_ui->editQuality->setEnabled(enabled);
}

void CDlgResizeOverviewImage::OnApply()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    const std::string width = m_ui->editWidth->text().toStdString();
    const std::string quality = m_ui->editQuality->text().toStdString();
    // Checked before the connection test, so bad input is reported even on an unconnected unit;
    // the enable flag goes to Check as well.
    if (const std::string problem = ResizeOverviewImageForm::Check(enabled, width, quality); !problem.empty()) {
        UiServices::Current().ShowMessage(this, QString::fromStdString(problem));
        return;
    }
    if (!m_unit.Connected())
        return;
    // Read runs only after Check has passed, so it is given texts already found acceptable.
    const auto values = ResizeOverviewImageForm::Read(enabled, width, quality);
    if (zqvOmbrelixClient_CtrlSetResizeOverviewImage(m_unit.hClient, values.enable, values.width, values.quality))
        accept();
    else
        UiServices::Current().ShowMessage(this, ResizeOverviewImageTexts::kSetFailed);
}
