/*
 * Shows a PexaEngineConfig record owned by the opener in check boxes and edits, and keeps the
 * enabling of dependent controls in step with three check boxes. On Update it reads the controls
 * back through PexaEngineForm, checks them, writes them into that same record and sends the record
 * to the unit. The two clear buttons each send a clear command for one base type and only report
 * the result. The record is held by reference, so it must outlive the dialog. It is changed before
 * the send, so after a failed send the opener's record still holds the edited values.
 */
#include "settings/engineoptions/DlgPexaEngineSettings.h"

#include "platform/UiServices.h"
#include "settings/engineoptions/PexaEngineForm.h"
#include "ui_DlgPexaEngineSettings.h"

#include <QRegularExpressionValidator>

DlgPexaEngineSettings::DlgPexaEngineSettings(const UnitContext& unit, PexaEngineConfig& record, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DlgPexaEngineSettings>())
    , m_unit(unit)
    , m_record(record)
{
    m_ui->setupUi(this);
    // The validator accepts only digits or nothing, so the time edit never holds a sign; an empty
    // text still passes this validator.
    m_ui->editTimeCheckDownload->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), m_ui->editTimeCheckDownload));
    const PexaEngineForm form = PexaEngineForm::Show(m_record);
    // Both texts are built here from the record's bytes and are asked for bytes again in OnUpdate,
    // so the edits go through the same conversion both ways.
    m_address = ShownText(form.address);
    m_state = ShownText(form.state);
    m_ui->checkEnable->setChecked(form.enable);
    m_ui->checkUsingGBase->setChecked(form.usingGBase);
    m_ui->checkUsingSBase->setChecked(form.usingSBase);
    m_ui->checkAutoAddSBase->setChecked(form.autoAddSBase);
    m_ui->checkSynchGBase->setChecked(form.synchGBase);
    m_ui->editBaseServerAddress->setText(m_address.Shown());
    m_ui->editBaseState->setText(m_state.Shown());
    m_ui->editTimeCheckDownload->setText(QString::fromStdString(form.time));
    // Applied by hand before the connections exist, since setChecked above raises no clicked
    // signal.
    ApplyEnabling();

    // Only these three boxes take part in the enabling rule; clicked fires on user action, and the
    // code sets them only before connecting.
    for (QCheckBox* box : { m_ui->checkEnable, m_ui->checkSynchGBase, m_ui->checkUsingSBase })
        connect(box, &QCheckBox::clicked, this, &DlgPexaEngineSettings::ApplyEnabling);
    connect(m_ui->buttonClearGBase, &QPushButton::clicked, this, [this] { Clear(kPexaGBase); });
    connect(m_ui->buttonClearSBase, &QPushButton::clicked, this, [this] { Clear(kPexaSBase); });
    connect(m_ui->buttonUpdate, &QPushButton::clicked, this, &DlgPexaEngineSettings::OnUpdate);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DlgPexaEngineSettings::~DlgPexaEngineSettings() = default;

// Everything depends on checkEnable: the auto-add box also needs the S base in use, and the three
// synchronisation edits also need G base synchronisation. For example, enable on and synch off
// leaves the check boxes and both clear buttons usable but greys the address, state and time
// edits.
void DlgPexaEngineSettings::ApplyEnabling()
{
    const bool enabled = m_ui->checkEnable->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> { m_ui->checkSynchGBase, m_ui->checkUsingGBase,
             m_ui->checkUsingSBase, m_ui->buttonClearGBase, m_ui->buttonClearSBase })
        control->setEnabled(enabled);
    m_ui->checkAutoAddSBase->setEnabled(enabled && m_ui->checkUsingSBase->isChecked());
    const bool synch = enabled && m_ui->checkSynchGBase->isChecked();
    for (QWidget* edit : { m_ui->editBaseServerAddress, m_ui->editBaseState, m_ui->editTimeCheckDownload })
        edit->setEnabled(synch);
}

// Does nothing without a connection; otherwise sends the clear for kPexaGBase or kPexaSBase,
// reports success or failure, and leaves the record untouched.
void DlgPexaEngineSettings::Clear(int baseType)
{
    if (!m_unit.Connected())
        return;
    const bool cleared = zqvOmbrelixClient_CtrlClearPexaEngineBase(m_unit.hClient, baseType);
    UiServices::Current().ShowMessage(this, cleared ? PexaEngineTexts::kCleared : PexaEngineTexts::kClearFailed);
}

void DlgPexaEngineSettings::OnUpdate()
{
    // The form is built from the controls alone; disabled controls are read too, so a greyed edit
    // still reaches the record.
    PexaEngineForm form;
    form.enable = m_ui->checkEnable->isChecked();
    form.usingGBase = m_ui->checkUsingGBase->isChecked();
    form.usingSBase = m_ui->checkUsingSBase->isChecked();
    form.autoAddSBase = m_ui->checkAutoAddSBase->isChecked();
    form.synchGBase = m_ui->checkSynchGBase->isChecked();
    form.address = m_address.Bytes(m_ui->editBaseServerAddress->text());
    form.state = m_state.Bytes(m_ui->editBaseState->text());
    form.time = WireText::ToWire(m_ui->editTimeCheckDownload->text());
    // Check returns one newline-ended line per missing value, or a single too-long message; a
    // non-empty result keeps the dialog open with nothing stored or sent.
    if (const std::string problem = form.Check(); !problem.empty()) {
        UiServices::Current().ShowMessage(this, WireText::FromWire(problem));
        return;
    }
    // The connection is tested only after validation, so an offline unit still gets the problem
    // message but silently gets no update.
    if (!m_unit.Connected())
        return;
    form.Store(m_record);
    // The dialog closes only on a successful send; a failure leaves it open for another try.
    if (zqvOmbrelixClient_CtrlSetPexaEngineConfig(m_unit.hClient, m_record)) {
        UiServices::Current().ShowMessage(this, PexaEngineTexts::kUpdated);
        accept();
    } else {
        UiServices::Current().ShowMessage(this, PexaEngineTexts::kUpdateFailed);
    }
}
