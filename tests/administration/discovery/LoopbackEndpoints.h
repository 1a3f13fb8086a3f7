#pragma once

#include "administration/discovery/DiscoveryNetwork.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <random>
#include <string>

// Loopback addresses and ports for the discovery tests: nothing leaves the host and nothing is broadcast.
namespace LoopbackEndpoints {

// A loopback address 127.a.b.10 of this test's own (host order); the tests use the few after it too.
inline uint32_t Base()
{
    static std::mt19937 random(std::random_device {}());
    std::uniform_int_distribution<uint32_t> a(1, 254), b(0, 255);
    return 127u << 24 | a(random) << 16 | b(random) << 8 | 10u;
}

inline uint32_t Net(uint32_t hostOrder)
{
    return htonl(hostOrder);
}

inline std::string Dotted(uint32_t hostOrder)
{
    return Discovery::DottedAddress(htonl(hostOrder));
}

// A UDP port free on the address now.
inline uint16_t FreePort(uint32_t hostOrder)
{
    Discovery::UdpSocket socket;
    sockaddr_in local {};
    socklen_t length = sizeof local;
    if (!socket.Bind(Net(hostOrder), 0)
        || ::getsockname(socket.Fd(), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

// The console on address: one interface, the receiver bound to a free port of the address.
inline Discovery::Endpoints Console(uint32_t address)
{
    Discovery::Endpoints endpoints;
    endpoints.interfaces = { { "test", Net(address), 0 } };
    endpoints.bindAddress = Net(address);
    endpoints.bindPort = FreePort(address);
    return endpoints;
}

} // namespace LoopbackEndpoints
