#pragma once

#include "administration/discovery/DiscoveryList.h"
#include "administration/discovery/DiscoveryNetwork.h"
#include "administration/discovery/ZqvUDPRecvIPAddr.h"

#include <QByteArray>
#include <QDialog>

#include <memory>

namespace Ui {
class CDspViewDlg;
}

// The units that answer the discovery request: MAC address, IP address and subnet mask, one row each;
// "Refresh" asks again, "Reset IP" sets the selected unit's network settings back.
class CDspViewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kResetSent = "Reset IPAddress success.";
    static constexpr const char* kResetNoMac = "The MAC address of this unit is unknown; its IP cannot be reset.";
    static constexpr const char* kResetNotSent = "The Reset IP request could not be sent.";
    static constexpr const char* kCannotReceive
        = "Cannot receive the units' replies: UDP port 65535 cannot be bound on this computer.";
    static constexpr const char* kCannotSend = "The discovery request could not be sent on any network interface.";

    explicit CDspViewDlg(QWidget* parent = nullptr, Discovery::Endpoints endpoints = Discovery::Endpoints::System());
    ~CDspViewDlg() override;

    int SelectedRow() const { return m_nSelected; }

signals:
    // Emitted on the receiver's thread with a 255-byte reply; delivered queued.
    void deviceFound(const QByteArray& reply);
    void receiverFailed();

private:
    void OnDeviceFound(const QByteArray& reply);
    void OnRefresh();
    void OnResetIp();
    void Broadcast();
    void ShowLater(const char* text);

    std::unique_ptr<Ui::CDspViewDlg> m_ui;
    const Discovery::Endpoints m_endpoints;
    Discovery::Reply m_lastReply;
    DiscoveryList m_list;
    int m_nSelected = -1;
    std::unique_ptr<ZqvUDPRecvIPAddr> m_pRecv;
};
