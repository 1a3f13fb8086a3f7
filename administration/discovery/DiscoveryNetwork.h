#pragma once

#include "administration/discovery/DiscoveryDatagrams.h"

#include <cstdint>
#include <string>
#include <vector>

#include <netinet/in.h>

namespace Discovery {

// An up, non-loopback IPv4 interface of this host (addresses in network order).
struct LocalInterface {
    std::string name;
    uint32_t address = 0;
    uint32_t broadcast = 0; // 0 when the interface has none
};

// The interfaces of this host that a broadcast leaves through.
std::vector<LocalInterface> ListLocalInterfaces();

// Where the datagrams go and where the replies are received. The defaults are the real ones; tests put
// loopback addresses and ports of their own here.
struct Endpoints {
    std::vector<LocalInterface> interfaces; // the request leaves once through each
    std::vector<uint32_t> destinations { INADDR_BROADCAST }; // network order
    uint16_t port = kPort;
    uint32_t bindAddress = INADDR_ANY; // the receiver's, network order
    uint16_t bindPort = kPort;

    // The real endpoints: this host's interfaces, the limited broadcast, port 65535.
    static Endpoints System();
};

// A UDP socket, closed with its owner.
class UdpSocket {
public:
    UdpSocket();
    ~UdpSocket() { Close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    bool IsValid() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    bool EnableBroadcast();
    bool EnableReuseAddress();
    bool Bind(uint32_t address, uint16_t port);
    bool SendTo(std::span<const uint8_t> bytes, uint32_t address, uint16_t port);
    void Close();

private:
    int m_fd = -1;
};

// Sends the datagram once per interface, from a socket bound to the interface's address, to each
// destination. True when at least one went out.
bool BroadcastDevicePacket(const Datagram& datagram, const Endpoints& endpoints);
// Sends the discovery request, carrying each interface's own address, the same way.
bool BroadcastDiscoveryRequest(const Endpoints& endpoints);

} // namespace Discovery
