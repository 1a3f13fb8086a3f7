/*
 * Dialog that edits the IP settings of the unit's listed adapters through an IPConfigForm and
 * sends the whole record to the unit. Selecting an adapter loads its values into the edits. Typing
 * or switching mode enables Apply, which stores the typed fields into the record. A successful
 * Apply enables Write, which sends the form's INI text and closes the dialog on success. The
 * m_showing flag stops text set by the code from counting as a user edit.
 */
#include "administration/network/CIPConfig.h"

#include "administration/network/ui_CIPConfig.h"
#include "client/include/PelmarondClient64.h"
#include "console/WireText.h"
#include "platform/UiServices.h"

#include <QLineEdit>

namespace {

// An adapter item's name as the record's bytes, by which the adapter is selected.
constexpr int kNameBytes = Qt::UserRole;

} // namespace

CIPConfig::CIPConfig(const UnitContext& unit, ZqvNetworkManager& manager, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_form(manager)
    , m_ui(std::make_unique<Ui::CIPConfig>())
{
    m_ui->setupUi(this);
    for (const std::string& name : m_form.AdapterNames()) {
        auto* item = new QListWidgetItem(WireText::FromWire(name), m_ui->listAdapters);
        // Select later gets these stored bytes, not the displayed text, so the lookup does not
        // depend on how FromWire converted them.
        item->setData(kNameBytes, QByteArray::fromStdString(name));
    }
    if (m_ui->listAdapters->count() > 0)
        m_ui->listAdapters->setCurrentRow(0);
    // Called before any signal is connected, so loading the first adapter does not enable Apply;
    // with no adapters the edits are shown empty.
    ShowSelected();
    // Write stays off until an Apply succeeds, since only then does the record hold the edits.
    m_ui->buttonWrite->setEnabled(false);

    connect(m_ui->listAdapters, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    for (QLineEdit* edit :
        { m_ui->editAddress, m_ui->editNetmask, m_ui->editGateway, m_ui->editPreferredDns, m_ui->editAlternateDns })
        connect(edit, &QLineEdit::textChanged, this, &CIPConfig::OnChanged);
    for (QRadioButton* radio : { m_ui->radioDhcp, m_ui->radioStatic }) {
        // Switching mode changes which edits are enabled and counts as a change.
        connect(radio, &QRadioButton::clicked, this, [this] {
            EnableEdits();
            OnChanged();
        });
    }
    connect(m_ui->buttonApply, &QPushButton::clicked, this, &CIPConfig::OnApply);
    connect(m_ui->buttonWrite, &QPushButton::clicked, this, &CIPConfig::OnWriteToBroad);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CIPConfig::~CIPConfig() = default;

void CIPConfig::ShowSelected()
{
    QListWidgetItem* item = m_ui->listAdapters->currentItem();
    // If there is no current item, or its name is no longer in the record, the edits are cleared
    // instead of showing a stale adapter.
    const bool shown = item != nullptr && m_form.Select(item->data(kNameBytes).toByteArray().toStdString());
    ShowFields(shown ? m_form.Fields() : IPConfigFields {});
    // A new selection starts unmodified, and anything typed for the previous adapter but not
    // applied is dropped.
    m_ui->buttonApply->setEnabled(false);
}

void CIPConfig::ShowFields(const IPConfigFields& fields)
{
    // setText fires textChanged, which would enable Apply; while this flag is set, OnChanged
    // ignores it.
    m_showing = true;
    m_ui->editAddress->setText(QString::fromStdString(fields.address));
    m_ui->editNetmask->setText(QString::fromStdString(fields.netmask));
    m_ui->editGateway->setText(QString::fromStdString(fields.gateway));
    m_ui->editPreferredDns->setText(QString::fromStdString(fields.preferredDns));
    m_ui->editAlternateDns->setText(QString::fromStdString(fields.alternateDns));
    m_ui->radioDhcp->setChecked(fields.dhcp);
    m_ui->radioStatic->setChecked(!fields.dhcp);
    m_showing = false;
    EnableEdits();
}

IPConfigFields CIPConfig::Typed() const
{
    // Trimmed so that surrounding spaces do not make an unchanged field look different to Apply.
    return { m_ui->editAddress->text().trimmed().toStdString(), m_ui->editNetmask->text().trimmed().toStdString(),
        m_ui->editGateway->text().trimmed().toStdString(), m_ui->editPreferredDns->text().trimmed().toStdString(),
        m_ui->editAlternateDns->text().trimmed().toStdString(), m_ui->radioDhcp->isChecked() };
}

void CIPConfig::EnableEdits()
{
    // In DHCP mode all five edits are disabled.
    const bool editable = m_ui->radioStatic->isChecked();
    for (QLineEdit* edit :
        { m_ui->editAddress, m_ui->editNetmask, m_ui->editGateway, m_ui->editPreferredDns, m_ui->editAlternateDns })
        edit->setEnabled(editable);
}

void CIPConfig::OnChanged()
{
    // With no adapter selected there is nothing for Apply to store into.
    if (!m_showing && m_ui->listAdapters->currentItem() != nullptr)
        m_ui->buttonApply->setEnabled(true);
}

void CIPConfig::OnApply()
{
    const IPConfigForm::Problem problem = m_form.Apply(Typed());
    if (!problem.text.empty()) {
        // The failing field goes back to its earlier text; the others stay as typed.
        const IPConfigFields& stored = m_form.Fields();
        m_showing = true;
        switch (problem.field) {
        case IPConfigFields::Address:
            m_ui->editAddress->setText(QString::fromStdString(stored.address));
            break;
        case IPConfigFields::Netmask:
            m_ui->editNetmask->setText(QString::fromStdString(stored.netmask));
            break;
        case IPConfigFields::Gateway:
            m_ui->editGateway->setText(QString::fromStdString(stored.gateway));
            break;
        case IPConfigFields::PreferredDns:
            m_ui->editPreferredDns->setText(QString::fromStdString(stored.preferredDns));
            break;
        case IPConfigFields::AlternateDns:
            m_ui->editAlternateDns->setText(QString::fromStdString(stored.alternateDns));
            break;
        case IPConfigFields::None:
            break;
        }
        m_showing = false;
        UiServices::Current().ShowMessage(this, QString::fromStdString(problem.text));
        return;
    }
    // Every typed field is now in the record, so Apply stays off until the next edit and Write may
    // send.
    m_ui->buttonApply->setEnabled(false);
    m_ui->buttonWrite->setEnabled(true);
}

void CIPConfig::OnWriteToBroad()
{
    // Without a connection Write does nothing and the dialog stays open.
    if (!m_unit.Connected())
        return;
    std::string text = m_form.Text();
    // An empty text means the INI could not be written to memory.
    if (text.empty()) {
        UiServices::Current().ShowMessage(this, QStringLiteral("ERROR WriteToMemFile"));
        return;
    }
    // The text covers the manager's whole record, not just the selected adapter.
    if (!zqvOmbrelixClient_CtrlSetNetworkInfo(m_unit.hClient, text.data(), static_cast<int>(text.size()))) {
        UiServices::Current().ShowMessage(this, QStringLiteral("ERROR CtrlSetNetworkInfo"));
        return;
    }
    UiServices::Current().ShowMessage(this, QStringLiteral("Successfully change network configuration."));
    accept();
}
