#pragma once

#include "platform/ZqvIcmpEcho.h"

#include <string>

// Whether an address answers an ICMP echo; called on a worker thread.
class Pinger {
public:
    virtual ~Pinger() = default;
    virtual IcmpEchoResult Ping(const std::string& address) = 0;
};

// One echo: time to live 10, 5 s, 32 bytes 'E'.
class IcmpPinger final : public Pinger {
public:
    IcmpEchoResult Ping(const std::string& address) override { return PingHost(address); }
};
