#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// One ICMP echo request and its answer, on an unprivileged ICMP datagram socket where the system allows it
// (the net.ipv4.ping_group_range setting), else on a raw socket (which needs the CAP_NET_RAW capability).

struct IcmpEchoSettings {
    int timeToLive = 10;
    std::chrono::milliseconds timeout { 5000 };
    int dataBytes = 32;
    uint8_t dataByte = 'E';
};

enum class IcmpEchoResult {
    Reply, // an echo reply from the target with our identifier, sequence and data
    NoReply, // nothing fitting before the time-out, or an ICMP error
    CannotSend, // no ICMP socket could be opened, the echo could not leave, or the host has no address
};

// The echo to one IPv4 address, given with its first octet in the lowest byte.
IcmpEchoResult SendIcmpEcho(uint32_t address, const IcmpEchoSettings& settings = {});
// The echo to a dotted address or a host name (its first IPv4 address).
IcmpEchoResult PingHost(const std::string& host, const IcmpEchoSettings& settings = {});
