#pragma once

#include "administration/shell/ShellExchange.h"
#include "administration/shell/Utf8ChunkDecoder.h"
#include "administration/vpn/WireguardCommandLine.h"
#include "administration/vpn/WireguardLines.h"
#include "console/session/UnitContext.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class CDlgWireguardSetup;
}

// "Wireguard Setup": starts and stops the unit's WireGuard service on one of its addresses and shows or
// deletes the client configuration files. While a line runs the controls are disabled.
class CDlgWireguardSetup : public QDialog {
    Q_OBJECT
public:
    enum LineKind { Probe = 0, Enable = 1, Disable = 2, ShowClient = 3, DeleteClient = 4 };

    CDlgWireguardSetup(const UnitContext& unit, const ShellSettings& shell, QWidget* parent = nullptr);
    ~CDlgWireguardSetup() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Q_INVOKABLE void OnShellOutput();
    Q_INVOKABLE void OnShellFinished();
    Q_INVOKABLE void OnShellError(const QString& text);

    void Refresh();
    bool StartLine(LineKind kind, const std::string& line);
    void ProbeFinished(std::optional<int32_t> result);
    void SetButtonCaption(const QString& caption);
    void OnEnableDisable();
    void OnGet();
    void OnDel();

    UnitContext m_unit;
    std::string m_output;
    LineKind m_lineKind = Probe;
    bool m_runFailed = false;
    bool m_started = false;
    std::vector<WireguardAddress> m_addresses;
    Utf8ChunkDecoder m_decoder;
    std::unique_ptr<Ui::CDlgWireguardSetup> m_ui;
    WireguardCommandLine m_runner;
};
