#pragma once

#include <cstdint>

// A TCP port number; 0 (never connectable) for a value outside 1 to 65535.
inline uint16_t ToPort(int32_t port)
{
    return port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
}
