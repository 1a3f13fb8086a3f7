/*
 * Runs the Wi-Fi dialog. A scan line fills the device list; selecting a device lists its networks
 * and starts a hot-spot status line. Double-clicking a network connects or disconnects, and Enable
 * turns the device into a hot-spot. Every line is started through StartLine, which records its
 * LineKind, and its output is gathered in m_output. OnShellFinished then handles that output
 * according to the kind, and Disconnect and EnableHotspot follow with a rescan. The radios parsed
 * from the last scan are kept in m_radios; the device list shows their keys, and SelectedRadio
 * maps the current item back to one of them.
 */
#include "administration/wifi/CWifiManagement.h"

#include "administration/shell/ShellOutput.h"
#include "administration/wifi/CWifiPassword.h"
#include "administration/wifi/ui_CWifiManagement.h"
#include "administration/wifi/WifiLines.h"
#include "console/WireText.h"
#include "platform/UiServices.h"

namespace {

QString Text(std::string_view text)
{
    return WireText::FromWire(text);
}

std::string Bytes(const QString& text)
{
    return text.toUtf8().toStdString();
}

// One network-list column: its caption, its share of the list's width in twelfths, and its
// alignment.
struct Column {
    const char* caption;
    int twelfths;
    Qt::Alignment alignment;
};

// The shares of columns 1 to 5 add up to 12, so together they fill the viewport. Column 0 is empty
// and gets no share.
constexpr Column kColumns[] = {
    { "", 0, Qt::AlignHCenter },
    { "In Use", 1, Qt::AlignHCenter },
    { "SSID", 4, Qt::AlignLeft },
    { "Signal", 1, Qt::AlignHCenter },
    { "Security", 2, Qt::AlignLeft },
    { "BSSID", 4, Qt::AlignLeft },
};

} // namespace

CWifiManagement::CWifiManagement(
    const UnitContext& unit, const WifiSettings& wifi, const ShellSettings& shell, QWidget* parent)
    : QDialog(parent)
    , m_unit(unit)
    , m_ui(std::make_unique<Ui::CWifiManagement>())
    , m_runner(shell)
{
    m_ui->setupUi(this);
    m_runner.SetTarget(m_unit.address);
    m_ui->editSsid->setText(Text(WifiHotspot::kDefaultSsid));
    // The hot-spot fields start from the default SSID and the passphrase in the settings, until a
    // status line reports the active hot-spot's values.
    m_ui->editKey->setText(Text(wifi.hotspotPassphrase));
    CReportCtrlEx* list = m_ui->listNetworks;
    list->Init(this, 0, 0); // no thumbnails
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
        const Column& c = kColumns[column];
        list->InsertColumn(column, QString::fromLatin1(c.caption), c.alignment | Qt::AlignVCenter, c.twelfths);
    }
    connect(list, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { OnNetworkDoubleClicked(index.row()); });
    // Choosing another device lists that device's networks and queries its hot-spot status.
    connect(m_ui->listDevices, &QListWidget::currentRowChanged, this, [this](int) { ListNetworks(); });
    connect(m_ui->buttonRefresh, &QPushButton::clicked, this, &CWifiManagement::OnRefresh);
    connect(m_ui->buttonEnable, &QPushButton::clicked, this, &CWifiManagement::OnEnable);
    connect(m_ui->buttonRandomize, &QPushButton::clicked, this, &CWifiManagement::OnRandomize);
}

CWifiManagement::~CWifiManagement()
{
    m_runner.Stop();
}

void CWifiManagement::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Widths are applied on every show and resize, because they depend on the viewport's current
    // width.
    ApplyColumnWidths();
    if (m_started)
        return;
    m_started = true;
    // Only the first show starts a scan; later shows keep the lists as they are.
    StartLine(Scan, std::string(WifiLines::kScan));
}

void CWifiManagement::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyColumnWidths();
}

void CWifiManagement::reject()
{
    m_runner.Stop();
    QDialog::reject();
}

void CWifiManagement::ApplyColumnWidths()
{
    CReportCtrlEx* list = m_ui->listNetworks;
    const int width = list->viewport()->width();
    // For example, a 600-pixel viewport gives SSID and BSSID 200 pixels each, Security 100, and In
    // Use and Signal 50 each. Column 0 is skipped.
    for (int column = 1; column < static_cast<int>(std::size(kColumns)); ++column)
        list->setColumnWidth(column, width * kColumns[column].twelfths / 12);
}

bool CWifiManagement::StartLine(LineKind kind, const std::string& line)
{
    if (!m_unit.Connected() || !m_runner.Start(line, this))
        return false;
    m_lineKind = kind;
    return true;
}

void CWifiManagement::OnShellOutput()
{
    std::string chunk;
    // Output is only collected here; it is parsed once the line has finished.
    if (m_runner.GetOutput(chunk))
        ShellOutput::Collect(m_output, chunk);
}

void CWifiManagement::OnShellError(const QString& text)
{
    ShowShellError(this, text);
}

void CWifiManagement::OnShellFinished()
{
    std::string chunk;
    while (m_runner.GetOutput(chunk))
        ShellOutput::Collect(m_output, chunk);
    // Parsed as bytes, so a network name goes back as the unit gave it; each name is decoded for showing.
    const std::string output = std::exchange(m_output, {});
    const auto result = ShellOutput::ReadInteger(output);
    // Each kind reads the same collected output in its own way. Connect and Disconnect use the
    // integer, EnableHotspot uses the first line, and Scan and HotspotStatus parse the whole text.
    switch (m_lineKind) {
    case Scan:
        ScanFinished(output);
        break;
    case Connect:
        Report(result == 0,
            "Connecting to WIFI successfully.\nPlease wait for a few seconds before re-scanning the list.",
            "Connecting to WIFI failed.\n");
        break;
    case Disconnect:
        Report(result == 0, "Disconnecting to WIFI successfully.\nPlease re-scan the list.",
            "Disconnecting to WIFI failed.");
        // A rescan follows, so the lists show the device's state after the disconnect.
        StartLine(Scan, std::string(WifiLines::kRescan));
        break;
    case HotspotStatus:
        HotspotStatusFinished(output);
        break;
    case EnableHotspot:
        // Success requires the first line to be exactly "0".
        if (ShellOutput::FirstLine(output) == "0")
            Report(true, "Enable Hot-Spot Mode Successfully.\nPlease re-scan the list.", "");
        else
            Report(false, "", "Cannot enable Hot-Spot Mode");
        StartLine(Scan, std::string(WifiLines::kRescan));
        break;
    }
}

void CWifiManagement::Report(bool ok, const char* success, const char* failure)
{
    if (ok)
        UiServices::Current().ShowMessage(
            this, QString::fromUtf8(success), QStringLiteral("Success"), UiServices::Icon::Information);
    else
        UiServices::Current().ShowMessage(
            this, QString::fromUtf8(failure), QStringLiteral("Failure"), UiServices::Icon::Error);
}

void CWifiManagement::ScanFinished(const std::string& output)
{
    QListWidget* devices = m_ui->listDevices;
    {
        // Signals are blocked so that clearing the list and selecting row 0 do not each call
        // ListNetworks; it is called once, after the block.
        const QSignalBlocker quiet(devices);
        devices->clear();
        m_radios = WifiListing::ParseScan(output);
        for (const WifiRadio& radio : m_radios)
            devices->addItem(Text(radio.key));
        // ListNetworks below disables and then re-enables the list, and this flag gives the device
        // list the focus back at that point.
        m_bDevicesFocus = true; // once the list is enabled again
        if (devices->count() > 0)
            devices->setCurrentRow(0);
    }
    ListNetworks();
}

const WifiRadio* CWifiManagement::SelectedRadio() const
{
    const QListWidgetItem* item = m_ui->listDevices->currentItem();
    if (item == nullptr)
        return nullptr;
    // The item's text is turned back into bytes and compared with each radio's key; the first
    // match wins, and no item or no match gives null.
    const std::string key = Bytes(item->text());
    for (const WifiRadio& radio : m_radios) {
        if (radio.key == key)
            return &radio;
    }
    return nullptr;
}

void CWifiManagement::SetListControlsEnabled(bool enabled)
{
    QListWidget* devices = m_ui->listDevices;
    // Disabling the device list moves its focus on; it takes the focus back when enabled again.
    if (!enabled && focusWidget() == devices)
        m_bDevicesFocus = true;
    m_ui->listNetworks->setEnabled(enabled);
    m_ui->buttonRefresh->setEnabled(enabled);
    devices->setEnabled(enabled);
    if (enabled && std::exchange(m_bDevicesFocus, false))
        devices->setFocus();
}

void CWifiManagement::SetHotspotControlsEnabled(bool enabled)
{
    m_ui->editSsid->setEnabled(enabled);
    m_ui->editKey->setEnabled(enabled);
    m_ui->buttonEnable->setEnabled(enabled);
    m_ui->buttonRandomize->setEnabled(enabled);
}

void CWifiManagement::ListNetworks()
{
    // The lists are disabled while the rows are rebuilt.
    SetListControlsEnabled(false);
    CReportCtrlEx* list = m_ui->listNetworks;
    list->DeleteAllItems();
    const WifiRadio* radio = SelectedRadio();
    // With no selected device it shows an error and returns before the status line is started.
    if (radio == nullptr) {
        UiServices::Current().ShowMessage(
            this, QStringLiteral("Cannot find any wifi device."), QStringLiteral("Failure"), UiServices::Icon::Error);
        return;
    }
    for (const WifiNetwork& network : radio->networks) {
        const int row = list->InsertItem(list->GetItemCount());
        list->SetItemText(row, 1, Text(network.inUse));
        list->SetItemText(row, 2, Text(network.ssid));
        list->SetItemText(row, 3, Text(network.signal));
        list->SetItemText(row, 4, Text(network.security));
        list->SetItemText(row, 5, Text(network.bssid));
    }
    // The hot-spot fields then follow the device's status when that line finishes.
    StartLine(HotspotStatus, WifiLines::HotspotStatus(radio->device));
    SetListControlsEnabled(true);
}

void CWifiManagement::HotspotStatusFinished(const std::string& output)
{
    const WifiHotspotStatus status = WifiListing::ParseHotspotStatus(output);
    // A device that is not a hot-spot leaves the fields editable with their current text. An
    // active hot-spot locks them and shows its SSID and key.
    if (!status.IsHotspot()) {
        SetHotspotControlsEnabled(true);
        return;
    }
    SetHotspotControlsEnabled(false);
    m_ui->editKey->setText(Text(status.key));
    m_ui->editSsid->setText(Text(status.ssid));
}

void CWifiManagement::OnNetworkDoubleClicked(int row)
{
    const WifiRadio* radio = SelectedRadio();
    if (radio == nullptr || row < 0 || row >= static_cast<int>(radio->networks.size()))
        return;
    // The network and device are copied rather than kept as references into m_radios, which
    // ScanFinished replaces if a scan ends while the modal dialogs below run.
    const WifiNetwork network = radio->networks[static_cast<std::size_t>(row)];
    const std::string device = radio->device;
    // Any In Use text other than a single space counts as the connected network and offers a
    // disconnect. Other networks ask for a password.
    if (network.inUse != " ") {
        if (UiServices::Current().Ask(this,
                { .text = QStringLiteral("Do you want to disconnect the WIFI?"),
                    .title = QStringLiteral("Disconnect"),
                    .buttons = UiServices::Buttons::OkCancel,
                    .preselected = UiServices::Answer::Cancel,
                    .icon = UiServices::Icon::Question })
            == UiServices::Answer::Ok)
            StartLine(Disconnect, WifiLines::Disconnect(device));
        return;
    }
    CWifiPassword prompt(this);
    if (prompt.exec() != QDialog::Accepted)
        return;
    if (prompt.Password().isEmpty()) {
        UiServices::Current().ShowMessage(this, QStringLiteral("Password cannot be empty."));
        return;
    }
    StartLine(Connect, WifiLines::Connect(device, network.ssid, network.bssid, Bytes(prompt.Password())));
}

void CWifiManagement::OnEnable()
{
    const std::string ssid = Bytes(m_ui->editSsid->text());
    const std::string key = Bytes(m_ui->editKey->text());
    // The checks run in order: both fields must be non-empty, then the key length must be valid,
    // then a device must be selected. Each failure stops before any line is started.
    if (ssid.empty() || key.empty()) {
        UiServices::Current().ShowMessage(this, QStringLiteral("SSID or Key cannot be empty"));
        return;
    }
    if (!WifiHotspot::IsKeyLengthValid(key)) {
        UiServices::Current().ShowMessage(this, Text(WifiHotspot::kKeyLengthText));
        return;
    }
    const WifiRadio* radio = SelectedRadio();
    if (radio == nullptr)
        return;
    StartLine(EnableHotspot, WifiLines::EnableHotspot(radio->device, ssid, key));
}

void CWifiManagement::OnRefresh()
{
    // The lists are re-enabled at once only when the runner refuses the line; otherwise the scan's
    // ListNetworks re-enables them.
    SetListControlsEnabled(false);
    if (!StartLine(Scan, std::string(WifiLines::kRescan)))
        SetListControlsEnabled(true);
}

void CWifiManagement::OnRandomize()
{
    // It only fills in the field; Enable still has to be pressed, and it checks the key length
    // then.
    m_ui->editKey->setText(Text(WifiHotspot::RandomAlphaNumeric(8)));
}
