#pragma once

#include "administration/shell/ShellExchange.h"
#include "administration/wifi/WifiCommandLine.h"
#include "administration/wifi/WifiListing.h"
#include "administration/wifi/WifiSettings.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CWifiManagement;
}

// "WIFI Management": the unit's Wi-Fi devices and the networks each sees; connects a device to a network,
// disconnects it, or makes it a hidden hot-spot. The lines run on the unit through the dialog's runner; each
// line's output is read when it ends, according to the kind of line.
class CWifiManagement : public QDialog {
    Q_OBJECT
public:
    enum LineKind { Scan = 0, Connect = 1, Disconnect = 2, HotspotStatus = 3, EnableHotspot = 4 };

    CWifiManagement(
        const UnitContext& unit, const WifiSettings& wifi, const ShellSettings& shell, QWidget* parent = nullptr);
    ~CWifiManagement() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Q_INVOKABLE void OnShellOutput();
    Q_INVOKABLE void OnShellFinished();
    Q_INVOKABLE void OnShellError(const QString& text);

    // False when the runner refused the line (another one runs) or there is no unit.
    bool StartLine(LineKind kind, const std::string& line);
    const WifiRadio* SelectedRadio() const;
    void SetListControlsEnabled(bool enabled);
    void SetHotspotControlsEnabled(bool enabled);
    void ApplyColumnWidths();
    void ListNetworks();
    void ScanFinished(const std::string& output);
    void HotspotStatusFinished(const std::string& output);
    void OnNetworkDoubleClicked(int row);
    void OnEnable();
    void OnRefresh();
    void OnRandomize();
    void Report(bool ok, const char* success, const char* failure);

    UnitContext m_unit;
    std::string m_output;
    LineKind m_lineKind = Scan;
    std::vector<WifiRadio> m_radios;
    bool m_started = false;
    // The device list is to have the focus when it is enabled again.
    bool m_bDevicesFocus = false;
    std::unique_ptr<Ui::CWifiManagement> m_ui;
    WifiCommandLine m_runner;
};
