/*
 * Lets the user pick a colour lens-shading file and shows what ColorLensShadingForm found in it.
 * OnChoose passes the path to the form and shows, in order, each message the form returns.
 * ShowForm then redraws every field and the Upload button from the form's state. The dialog sends
 * nothing itself; Upload only closes with OK.
 */
#include "settings/maintenance/CDlgColorLensShading.h"

#include "foundation/NumberText.h"
#include "platform/UiServices.h"
#include "ui_CDlgColorLensShading.h"

CDlgColorLensShading::CDlgColorLensShading(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgColorLensShading>())
{
    m_ui->setupUi(this);
    // Upload stays disabled until ShowForm sets it from the form's UploadEnabled.
    m_ui->buttonUpload->setEnabled(false);
    connect(m_ui->buttonChoose, &QPushButton::clicked, this, &CDlgColorLensShading::OnChoose);
    connect(m_ui->buttonUpload, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgColorLensShading::~CDlgColorLensShading() = default;

void CDlgColorLensShading::OnChoose()
{
    const QString path = UiServices::Current().ChooseOpenFile(this, {}, {}, {});
    // A cancelled choice is also passed to the form, and the fields are redrawn from whatever
    // state it then holds.
    if (path.isEmpty()) {
        m_form.Cancel();
        ShowForm();
        return;
    }
    for (const ColorLensShadingForm::Message& message : m_form.Choose(path.toStdString())) {
        // Warnings get the warning icon; every other severity shows as an error.
        const auto icon = message.severity == ColorLensShadingForm::Severity::Warning ? UiServices::Icon::Warning
                                                                                      : UiServices::Icon::Error;
        const QString text = QString::fromStdString(message.text);
        const QString title = QString::fromStdString(message.title);
        // The answer does not matter.
        if (message.buttons == ColorLensShadingForm::Buttons::OkCancel)
            UiServices::Current().Ask(
                this, { .text = text, .title = title, .buttons = UiServices::Buttons::OkCancel, .icon = icon });
        else
            UiServices::Current().ShowMessage(this, text, title, icon);
    }
    ShowForm();
}

void CDlgColorLensShading::ShowForm()
{
    const LensShadingFile::Info& info = m_form.Info();
    // An empty path means no accepted file, so each number shows "..." instead of the Info value.
    const bool accepted = !m_form.Path().empty();
    const auto value = [accepted](int32_t number) {
        return accepted ? QString::fromStdString(FormatInt(number)) : QStringLiteral("...");
    };
    m_ui->editPath->setText(QString::fromStdString(m_form.Path()));
    m_ui->valueRefTransform->setText(value(info.refTransform));
    m_ui->valueGridWidth->setText(value(info.gridWidth));
    m_ui->valueGridHeight->setText(value(info.gridHeight));
    m_ui->valueGridSize->setText(value(info.gridSize));
    m_ui->buttonUpload->setEnabled(m_form.UploadEnabled());
}
