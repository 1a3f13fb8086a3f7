#pragma once

#include <cstdint>
#include <string>

#include <arpa/inet.h>

// A dotted IPv4 address in network byte order; false for any other text.
inline bool ParseIPv4(const std::string& text, uint32_t& ip)
{
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    ip = address.s_addr;
    return true;
}

// A TCP port number; 0 (never connectable) for a value outside 1 to 65535.
inline uint16_t ToPort(int32_t port)
{
    return port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
}
