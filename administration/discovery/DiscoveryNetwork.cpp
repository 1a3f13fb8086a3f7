/*
 * Finds this host's usable IPv4 interfaces and sends a datagram out through each one.
 * ListLocalInterfaces collects the interfaces, and Endpoints::System pairs them with the default
 * destinations and port. Both broadcast functions share SendPerInterface. It opens a
 * broadcast-enabled UdpSocket bound to each interface's address, so the datagram leaves through
 * that interface, and sends it to every destination. Each socket is closed by UdpSocket's
 * destructor at the end of its loop pass.
 */
#include "administration/discovery/DiscoveryNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Discovery {

std::vector<LocalInterface> ListLocalInterfaces()
{
    std::vector<LocalInterface> interfaces;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // Skips entries without an address, non-IPv4 entries, interfaces that are down and
        // loopback, so only interfaces a broadcast can leave through are kept.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_UP) == 0
            || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        LocalInterface item;
        item.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        // The address stays in network order, as it is later passed straight to bind.
        item.address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        // Without a broadcast address the field keeps its default 0.
        if ((entry->ifa_flags & IFF_BROADCAST) != 0 && entry->ifa_broadaddr != nullptr)
            item.broadcast = reinterpret_cast<const sockaddr_in*>(entry->ifa_broadaddr)->sin_addr.s_addr;
        interfaces.push_back(item);
    }
    // The names were copied into std::string above, so the list can be freed here.
    freeifaddrs(list);
    return interfaces;
}

Endpoints Endpoints::System()
{
    Endpoints endpoints;
    endpoints.interfaces = ListLocalInterfaces();
    return endpoints;
}

// A failed socket call leaves m_fd at -1, which IsValid reports; every user checks it before
// anything else.
UdpSocket::UdpSocket()
    : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
{
}

bool UdpSocket::EnableBroadcast()
{
    const int on = 1;
    return ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

bool UdpSocket::EnableReuseAddress()
{
    const int on = 1;
    return ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
}

bool UdpSocket::Bind(uint32_t address, uint16_t port)
{
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = address;
    local.sin_port = htons(port);
    return ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

bool UdpSocket::SendTo(std::span<const uint8_t> bytes, uint32_t address, uint16_t port)
{
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = address;
    peer.sin_port = htons(port);
    const ssize_t sent = ::sendto(
        m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    // A partial send counts as a failure, just like an error return of -1.
    return sent == static_cast<ssize_t>(bytes.size());
}

void UdpSocket::Close()
{
    // Setting m_fd to -1 makes a second Close, such as the one in the destructor, do nothing.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

namespace {

template <typename MakeDatagram> bool SendPerInterface(const Endpoints& endpoints, MakeDatagram make)
{
    bool any = false;
    for (const LocalInterface& item : endpoints.interfaces) {
        UdpSocket socket;
        // An interface whose socket cannot be made, set to broadcast or bound is skipped, and the
        // remaining interfaces are still tried.
        if (!socket.IsValid() || !socket.EnableBroadcast() || !socket.Bind(item.address, 0))
            continue;
        const Datagram datagram = make(item);
        for (const uint32_t destination : endpoints.destinations)
            any = socket.SendTo(datagram, destination, endpoints.port) || any;
    }
    return any;
}

} // namespace

bool BroadcastDevicePacket(const Datagram& datagram, const Endpoints& endpoints)
{
    // The same datagram goes through every interface, whereas the request below is built per
    // interface.
    return SendPerInterface(endpoints, [&datagram](const LocalInterface&) { return datagram; });
}

bool BroadcastDiscoveryRequest(const Endpoints& endpoints)
{
    return SendPerInterface(endpoints, [](const LocalInterface& item) { return BuildRequest(item.address); });
}

} // namespace Discovery
