/*
 * Runs one firmware upgrade of the light-sensor controller. The user sets the port and picks a
 * file. OnUpgrade checks both with UpgradeLightSensorFWForm, calls the client library, and on
 * success shows the library's output in a long-text box before closing with OK. A failed call
 * leaves the dialog open with the button enabled again.
 */
#include "settings/maintenance/CDlgUpgradeLightSensorFW.h"

#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "console/WireText.h"
#include "platform/UiServices.h"
#include "settings/maintenance/CDlgMyMsgBox.h"
#include "settings/maintenance/MaintenanceForms.h"
#include "ui_CDlgUpgradeLightSensorFW.h"

#include <QFile>

CDlgUpgradeLightSensorFW::CDlgUpgradeLightSensorFW(const UnitContext& unit, const std::string& port, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgUpgradeLightSensorFW>())
    , m_unit(unit)
{
    m_ui->setupUi(this);
    m_ui->editPort->setText(WireText::FromWire(port));
    connect(m_ui->buttonChoose, &QPushButton::clicked, this, &CDlgUpgradeLightSensorFW::OnChoose);
    connect(m_ui->buttonUpgrade, &QPushButton::clicked, this, &CDlgUpgradeLightSensorFW::OnUpgrade);
}

CDlgUpgradeLightSensorFW::~CDlgUpgradeLightSensorFW() = default;

void CDlgUpgradeLightSensorFW::OnChoose()
{
    // The file chooser starts from the path in the edit, and a cancelled choice keeps that path.
    const QString path = UiServices::Current().ChooseOpenFile(this, {}, m_ui->editFirmwareFile->text(), {});
    if (!path.isEmpty())
        m_ui->editFirmwareFile->setText(path);
}

void CDlgUpgradeLightSensorFW::OnUpgrade()
{
    if (!m_unit.Connected())
        return;
    std::string port = WireText::ToWire(m_ui->editPort->text());
    // The path is encoded in the local file-name encoding before it is checked and sent.
    std::string path = QFile::encodeName(m_ui->editFirmwareFile->text()).toStdString();
    if (const std::string problem = UpgradeLightSensorFWForm::Check(port, path); !problem.empty()) {
        UiServices::Current().ShowMessage(this, QString::fromStdString(problem));
        return;
    }
    // Disabled while the call runs; it is enabled again only on failure, since success closes the
    // dialog.
    m_ui->buttonUpgrade->setEnabled(false);
    LibraryBuffer<char> output;
    if (!zqvOmbrelixClient_CtrlBrakmor_UpgradeLightSensorFW(m_unit.hClient, port.data(), path.data(), output.Out())) {
        UiServices::Current().ShowMessage(this, MaintenanceTexts::kCannotUpgrade);
        m_ui->buttonUpgrade->setEnabled(true);
        return;
    }
    const QString report
        = WireText::FromWire(UpgradeLightSensorFWForm::Report(output.Get() != nullptr ? output.Get() : ""));
    // The library's buffer is released before the box opens; report already holds its own QString
    // copy.
    output = {};
    CDlgMyMsgBox box(MaintenanceTexts::kUpgradeReportTitle, report, this);
    box.exec();
    accept();
}
