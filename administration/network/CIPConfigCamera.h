#pragma once

#include "administration/network/IPConfigCameraForm.h"
#include "administration/network/Pinger.h"
#include "console/session/UnitContext.h"
#include "console/ShownText.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class CIPConfigCamera;
}

// The camera board's "Change IP": its network record, with a check by ICMP echo that a new address is not
// in use. The echo runs on a worker while the dialog waits with its buttons disabled.
class CIPConfigCamera : public QDialog {
    Q_OBJECT
public:
    // Fetches the board's record; pinger null: a real ICMP echo.
    CIPConfigCamera(const UnitContext& unit, QWidget* parent = nullptr, std::shared_ptr<Pinger> pinger = {});
    ~CIPConfigCamera() override;

    // False when the board's record could not be fetched; exec then reports it and returns at once.
    bool Loaded() const { return m_form.has_value(); }
    int exec() override;
    void reject() override;

private:
    void ShowFields(const CameraIPFields& fields);
    CameraIPFields Typed() const;
    void OnModeChosen(bool dhcp);
    void OnCheckIp();
    void OnOk();
    void Send(tagIP_STRUCT record);
    // Whether the address answers, asked on a worker while the dialog's buttons are disabled.
    IcmpEchoResult Ping(const std::string& address);
    void Message(const char* text);

    UnitContext m_unit;
    std::shared_ptr<Pinger> m_pinger;
    std::optional<IPConfigCameraForm> m_form;
    std::unique_ptr<Ui::CIPConfigCamera> m_ui;
    ShownText m_hostname; // the board's host name as first shown
    CameraIPFields m_kept; // the static texts kept aside while "DHCP" is ticked
    bool m_pinging = false;
};
