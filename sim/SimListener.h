#pragma once

#include "sim/SimSocket.h"

#include <cstdint>
#include <functional>
#include <thread>

// The listening socket of one port and the thread that serves it. The port can be stopped and started
// again on the same address; Stop sets the wake-up that every wait of the port polls.
class SimListener {
public:
    SimListener(uint32_t address, uint16_t port)
        : m_address(address)
        , m_port(port)
    {
    }
    ~SimListener() { Stop(); }
    SimListener(const SimListener&) = delete;
    SimListener& operator=(const SimListener&) = delete;

    // Listens and runs serve on the port's thread; 0, or the errno of a failed bind or listen.
    int Start(std::function<void()> serve);
    // Wakes every wait of the port, joins the thread and closes the listening socket.
    void Stop();

    bool IsOpen() const { return m_socket.IsOpen(); }
    const SimSocket& Socket() const { return m_socket; }
    const SimWakeup& Wakeup() const { return m_wakeup; }
    uint16_t Port() const { return m_port; }

private:
    uint32_t m_address;
    uint16_t m_port;
    SimSocket m_socket;
    SimWakeup m_wakeup;
    std::thread m_thread;
};
