/*
 * Runs the WireGuard dialog: it reads the unit's adapter addresses, then runs a probe line to
 * learn whether a configuration exists, and sets the controls from that. Each line goes through
 * m_runner and is started only by StartLine, which records its LineKind and disables the dialog
 * body. The runner's output arrives in OnShellOutput, and OnShellFinished then re-enables the body
 * and acts on the output according to that kind. Enable, Disable and DeleteClient end with
 * Refresh, which reads the addresses again and probes again.
 */
#include "administration/vpn/CDlgWireguardSetup.h"

#include "administration/shell/ShellOutput.h"
#include "administration/vpn/ui_CDlgWireguardSetup.h"
#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "console/WireText.h"
#include "platform/UiServices.h"

namespace {

QString Text(std::string_view text)
{
    return WireText::FromWire(text);
}

void Message(QWidget* parent, const char* text)
{
    UiServices::Current().ShowMessage(parent, QString::fromUtf8(text));
}

} // namespace

CDlgWireguardSetup::CDlgWireguardSetup(const UnitContext& unit, const ShellSettings& shell, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_ui(std::make_unique<Ui::CDlgWireguardSetup>())
    , m_runner(shell)
{
    // The runner is pointed at the unit's address once here; every line the dialog starts goes to
    // that address.
    m_ui->setupUi(this);
    m_runner.SetTarget(m_unit.address);
    connect(m_ui->buttonEnableDisable, &QPushButton::clicked, this, &CDlgWireguardSetup::OnEnableDisable);
    connect(m_ui->buttonGet, &QPushButton::clicked, this, &CDlgWireguardSetup::OnGet);
    connect(m_ui->buttonDel, &QPushButton::clicked, this, &CDlgWireguardSetup::OnDel);
}

// Stops the runner before the dialog's members are destroyed; reject does the same when the dialog
// is dismissed.
CDlgWireguardSetup::~CDlgWireguardSetup()
{
    m_runner.Stop();
}

void CDlgWireguardSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show refreshes, so showing the dialog again keeps its current state.
    if (m_started)
        return;
    m_started = true;
    Refresh();
}

void CDlgWireguardSetup::reject()
{
    m_runner.Stop();
    QDialog::reject();
}

// Clears everything before reading, so a failed read leaves empty lists rather than stale ones.
// Without a connected unit it returns before the probe, and the controls keep their earlier
// enabled state.
void CDlgWireguardSetup::Refresh()
{
    m_ui->comboAddresses->clear();
    m_ui->comboClients->clear();
    m_ui->textLog->clear();
    m_addresses.clear();
    if (!m_unit.Connected())
        return;
    LibraryBuffer<char> text;
    // A failed call, a null buffer or a negative count are all treated as failure; the probe still
    // runs afterwards, with no addresses.
    if (!zqvOmbrelixClient_CtrlGetNetworkInfo(m_unit.hClient, text.Out(), text.Count()) || text.Get() == nullptr
        || text.CountValue() < 0) {
        Message(this, "Cannot get network info");
    } else {
        auto read = WireguardNetwork::ReadAddresses(
            std::string_view(text.Get(), static_cast<std::size_t>(text.CountValue())));
        // The error is shown, but the result's addresses are still taken, and they are empty on
        // every error path.
        if (read.error)
            Message(this, read.error->c_str());
        m_addresses = std::move(read.addresses);
    }
    StartLine(Probe, std::string(WireguardLines::kProbe));
}

// Returns false with no state changed when there is no unit or the runner refuses the line.
// Otherwise it resets the per-line output, failure flag and decoder, so nothing from the previous
// line leaks in. The body stays disabled until OnShellFinished.
bool CDlgWireguardSetup::StartLine(LineKind kind, const std::string& line)
{
    if (!m_unit.Connected() || !m_runner.Start(line, this))
        return false;
    m_lineKind = kind;
    m_runFailed = false;
    m_output.clear();
    m_decoder = Utf8ChunkDecoder();
    m_ui->body->setEnabled(false);
    return true;
}

void CDlgWireguardSetup::OnShellOutput()
{
    std::string chunk;
    if (!m_runner.GetOutput(chunk))
        return;
    // A client file is shown as it arrives, decoded through m_decoder, which keeps state between
    // chunks and is flushed by Finish. Other kinds collect their output for ReadInteger.
    if (m_lineKind == ShowClient)
        AppendToShellLog(m_ui->textLog, m_decoder.Decode(chunk));
    else
        ShellOutput::Collect(m_output, chunk);
}

void CDlgWireguardSetup::OnShellError(const QString& text)
{
    m_runFailed = true;
    ShowShellError(this, text);
}

void CDlgWireguardSetup::OnShellFinished()
{
    std::string chunk;
    while (m_runner.GetOutput(chunk))
        ShellOutput::Collect(m_output, chunk);
    m_ui->body->setEnabled(true);
    // A run that reported an error gives nullopt regardless of its output; m_output is emptied in
    // either case.
    const auto result = m_runFailed ? std::nullopt : ShellOutput::ReadInteger(std::exchange(m_output, {}));
    switch (m_lineKind) {
    case Probe:
        ProbeFinished(result);
        break;
    case Enable:
        // A nullopt result also compares unequal to 0, so a failed run shows this error. The
        // dialog then probes again to show the real state.
        if (result != 0)
            UiServices::Current().ShowMessage(this, QStringLiteral("Error while enabling Wireguard."),
                QStringLiteral("Error"), UiServices::Icon::Error);
        Refresh();
        break;
    case Disable:
        if (result != 0)
            UiServices::Current().ShowMessage(this, QStringLiteral("Error while disabling wireguard."),
                QStringLiteral("Error"), UiServices::Icon::Error);
        Refresh();
        break;
    case ShowClient:
        AppendToShellLog(m_ui->textLog, m_decoder.Finish());
        break;
    case DeleteClient:
        Refresh();
        break;
    }
}

void CDlgWireguardSetup::SetButtonCaption(const QString& caption)
{
    m_ui->buttonEnableDisable->setText(caption);
    m_ui->buttonEnableDisable->setAccessibleName(caption);
}

void CDlgWireguardSetup::ProbeFinished(std::optional<int32_t> result)
{
    // The probe prints 0 when the configuration file exists, so 0 means active and 1 means
    // inactive.
    const bool active = result == 0;
    if (!result) {
        // The state is not known: nothing may be started or stopped.
        m_ui->labelStatusText->setText(QStringLiteral("Unknown."));
        m_ui->comboAddresses->setEnabled(false);
        m_ui->buttonEnableDisable->setEnabled(false);
        m_ui->buttonGet->setEnabled(false);
        m_ui->comboClients->setEnabled(false);
        return;
    }
    m_ui->labelStatusText->setText(active ? QStringLiteral("Active.") : QStringLiteral("Inactive."));
    m_ui->comboAddresses->setEnabled(!active);
    SetButtonCaption(active ? QStringLiteral("Disable") : QStringLiteral("Enable"));
    m_ui->buttonGet->setEnabled(active);
    m_ui->comboClients->setEnabled(active);
    if (active) {
        for (const char* client : WireguardNetwork::kClients)
            m_ui->comboClients->addItem(QString::fromLatin1(client));
        m_ui->comboClients->setCurrentIndex(0);
    }
    // Each item's data is its index into m_addresses; OnEnableDisable reads it back.
    for (std::size_t i = 0; i < m_addresses.size(); ++i)
        m_ui->comboAddresses->addItem(Text(m_addresses[i].address), static_cast<qulonglong>(i));
    // While active the service's address is not chosen here: none is shown.
    if (active)
        m_ui->comboAddresses->setCurrentIndex(-1);
    m_ui->buttonEnableDisable->setEnabled(true);
}

void CDlgWireguardSetup::OnEnableDisable()
{
    // The button's own caption, set by ProbeFinished, chooses between starting and stopping the
    // service.
    if (m_ui->buttonEnableDisable->text().compare(QStringLiteral("Enable"), Qt::CaseInsensitive) == 0) {
        const QVariant entry = m_ui->comboAddresses->currentData();
        // An invalid index (no current item, as after setCurrentIndex(-1)) or one past m_addresses
        // ends here without starting anything.
        if (!entry.isValid() || entry.toULongLong() >= m_addresses.size())
            return;
        const WireguardAddress& address = m_addresses[static_cast<std::size_t>(entry.toULongLong())];
        m_ui->buttonEnableDisable->setEnabled(false);
        StartLine(Enable, WireguardLines::Enable(address.adapter, address.address));
        return;
    }
    StartLine(Disable, std::string(WireguardLines::kDisable));
}

void CDlgWireguardSetup::OnGet()
{
    const std::string client = m_ui->comboClients->currentText().toStdString();
    // The client list is empty while the service is inactive, so nothing is shown then.
    if (client.empty())
        return;
    m_ui->textLog->clear();
    StartLine(ShowClient, WireguardLines::ShowClient(client));
}

void CDlgWireguardSetup::OnDel()
{
    // Only a name ending in a digit gives a number; for example, "client3" gives DeleteClient(3),
    // and Refresh follows when the line ends.
    const auto number = WireguardNetwork::ClientNumber(m_ui->comboClients->currentText().toStdString());
    if (!number)
        return;
    m_ui->textLog->clear();
    StartLine(DeleteClient, WireguardLines::DeleteClient(*number));
}
