/*
 * Shows the unit's RFID record in ten line edits and two check boxes through RFIDSettingForm, and
 * on Set turns the edits back into a record through the same form. m_edits is indexed by the
 * form's field numbers, so form.texts[i] and m_edits[i] refer to the same field.
 */
#include "settings/engineoptions/CDlgRFIDSetting.h"

#include "platform/UiServices.h"
#include "ui_CDlgRFIDSetting.h"

CDlgRFIDSetting::CDlgRFIDSetting(const UnitContext& unit, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CDlgRFIDSetting>())
    , m_unit(unit)
    , m_record(RFIDSettingForm::Initial())
{
    m_ui->setupUi(this);
    using F = RFIDSettingForm;
    m_edits[F::ServerIP] = m_ui->editServerIP;
    m_edits[F::ServerPort] = m_ui->editServerPort;
    m_edits[F::Topic] = m_ui->editTopic;
    m_edits[F::Distance] = m_ui->editDistance;
    m_edits[F::MinSpeed] = m_ui->editMinSpeed;
    m_edits[F::MaxSpeed] = m_ui->editMaxSpeed;
    m_edits[F::AveSpeed] = m_ui->editAveSpeed;
    m_edits[F::FactorTime] = m_ui->editFactorTime;
    m_edits[F::EngineDelay] = m_ui->editEngineDelay;
    m_edits[F::MaxPlate] = m_ui->editMaxPlate;

    if (m_unit.Connected()) {
        // Fetched into a copy, so a failed fetch leaves the initial record in place for the
        // fields.
        RFIDSetting fetched = m_record;
        if (zqvOmbrelixClient_CtrlGetRFIDSetting(m_unit.hClient, fetched))
            m_record = fetched;
        else
            UiServices::Current().ShowMessage(this, RFIDSettingTexts::kGetFailed);
    }
    const RFIDSettingForm form = RFIDSettingForm::Show(m_record);
    m_serverIP = ShownText(form.texts[F::ServerIP]);
    m_topic = ShownText(form.texts[F::Topic]);
    // Fills every edit first; the server IP and topic are then overwritten with their ShownText
    // versions, so this order must stay.
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->setText(WireText::FromWire(form.texts[i]));
    m_ui->editServerIP->setText(m_serverIP.Shown());
    m_ui->editTopic->setText(m_topic.Shown());
    m_ui->checkEnable->setChecked(form.enable);
    m_ui->checkEnableLogReceive->setChecked(form.enableLogReceive);
    ApplyEnabling();

    connect(m_ui->checkEnable, &QCheckBox::clicked, this, &CDlgRFIDSetting::ApplyEnabling);
    connect(m_ui->buttonSet, &QPushButton::clicked, this, &CDlgRFIDSetting::OnSet);
    connect(m_ui->buttonClose, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgRFIDSetting::~CDlgRFIDSetting() = default;

void CDlgRFIDSetting::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    // Only the broker fields follow the check box; the matching fields stay editable either way.
    for (QWidget* field : { m_ui->editServerIP, m_ui->editServerPort, m_ui->editTopic })
        field->setEnabled(enabled);
}

void CDlgRFIDSetting::OnSet()
{
    RFIDSettingForm form;
    form.enable = m_ui->checkEnable->isChecked();
    form.enableLogReceive = m_ui->checkEnableLogReceive->isChecked();
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        form.texts[i] = WireText::ToWire(m_edits[i]->text());
    // Replaces the plain wire text of these two fields with the bytes ShownText derives from what
    // is now typed.
    form.texts[RFIDSettingForm::ServerIP] = m_serverIP.Bytes(m_ui->editServerIP->text());
    form.texts[RFIDSettingForm::Topic] = m_topic.Bytes(m_ui->editTopic->text());
    RFIDSetting record = m_record;
    // Stores into a copy, so a rejected field leaves m_record untouched, and the edit that
    // problem.field names gets focus with its text selected.
    if (const auto problem = form.Store(record); !problem.text.empty()) {
        UiServices::Current().ShowMessage(this, WireText::FromWire(problem.text));
        m_edits[problem.field]->setFocus();
        m_edits[problem.field]->selectAll();
        return;
    }
    // Without a connection the checked input goes nowhere and the dialog stays open.
    if (!m_unit.Connected())
        return;
    // Kept before sending, so a later Set starts from these values even when the unit refuses
    // them.
    m_record = record;
    if (zqvOmbrelixClient_CtrlSetRFIDSetting(m_unit.hClient, record))
        accept();
    else
        UiServices::Current().ShowMessage(this, RFIDSettingTexts::kSetFailed);
}
