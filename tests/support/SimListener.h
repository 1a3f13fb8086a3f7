#pragma once

#include "SimSocket.h"

#include <cstdint>

// The listening socket of one port, which can be closed and opened again on the same address.
class SimListener {
public:
    SimListener(uint32_t address, uint16_t port)
        : m_address(address)
        , m_port(port)
    {
    }

    // 0, or the errno of a failed bind or listen.
    int Open();
    void Close() { m_socket.Close(); }
    bool IsOpen() const { return m_socket.IsOpen(); }
    const SimSocket& Socket() const { return m_socket; }
    uint16_t Port() const { return m_port; }

private:
    uint32_t m_address;
    uint16_t m_port;
    SimSocket m_socket;
};
