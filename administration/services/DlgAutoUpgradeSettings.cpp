/*
 * Edits the unit's automatic-upgrade settings in the record the opener passed. The constructor
 * loads the record into an AutoUpgradeForm and fills the widgets. Update builds a new form from
 * the widgets, validates it, stores it into that record and sends it to the unit. A store followed
 * by a failed send leaves the opener's record already changed.
 */
#include "administration/services/DlgAutoUpgradeSettings.h"

#include "administration/services/DialogFields.h"
#include "ui_DlgAutoUpgradeSettings.h"

using namespace DialogFields;

DlgAutoUpgradeSettings::DlgAutoUpgradeSettings(const UnitContext& unit, AutoUpgradeConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_record(record)
    , m_ui(std::make_unique<Ui::DlgAutoUpgradeSettings>())
{
    m_ui->setupUi(this);
    DigitsOnly(m_ui->editTimeChecking);
    AutoUpgradeForm form;
    form.Load(m_record);
    m_ui->checkEnable->setChecked(form.enable);
    SetText(m_ui->editServerAddress, form.serverAddress);
    SetText(m_ui->editTimeChecking, form.checkingTime);
    m_ui->checkUpgradeCameras->setChecked(form.upgradeCameras);
    // Runs once after filling, so the fields start enabled or disabled to match the loaded enable
    // flag.
    ApplyEnabling();
    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &DlgAutoUpgradeSettings::ApplyEnabling);
    connect(m_ui->editTimeChecking, &QLineEdit::textChanged, this, &DlgAutoUpgradeSettings::OnTimeEdited);
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgAutoUpgradeSettings::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgAutoUpgradeSettings::~DlgAutoUpgradeSettings() = default;

void DlgAutoUpgradeSettings::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    for (QWidget* field : { static_cast<QWidget*>(m_ui->editServerAddress),
             static_cast<QWidget*>(m_ui->editTimeChecking), static_cast<QWidget*>(m_ui->checkUpgradeCameras) })
        field->setEnabled(enabled);
}

void DlgAutoUpgradeSettings::OnTimeEdited()
{
    // While enabled, an emptied time field is reset to "0", so an enabled form never carries an
    // empty time; with the box off the field may stay empty.
    if (m_ui->checkEnable->isChecked() && m_ui->editTimeChecking->text().isEmpty())
        m_ui->editTimeChecking->setText("0");
}

void DlgAutoUpgradeSettings::OnUpdate()
{
    // On a disconnected unit the press does nothing: no message, no store, no send.
    if (!m_unit.Connected())
        return;
    const AutoUpgradeForm form { m_ui->checkEnable->isChecked(), Text(m_ui->editServerAddress),
        Text(m_ui->editTimeChecking), m_ui->checkUpgradeCameras->isChecked() };
    const std::string problem = form.Validate();
    if (!problem.empty()) {
        Message(this, problem);
        return;
    }
    form.Store(m_record);
    if (zqvOmbrelixClient_CtrlSetAutoUpgradeConfig(m_unit.hClient, m_record)) {
        Message(this, "Update successful !");
        accept();
    } else {
        Message(this, "Update fail !");
    }
}
