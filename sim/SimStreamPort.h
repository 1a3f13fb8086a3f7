#pragma once

#include "sim/SimConnection.h"
#include "sim/SimListener.h"
#include "sim/SimSocket.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

// One stream port of the unit. It keeps one receiver at a time (a new connection replaces the old
// one); the test pushes bytes to it. Stop and Start kill and restart the port on the same address.
class SimStreamPort {
public:
    SimStreamPort(uint32_t address, uint16_t port, const SimSettings& settings);
    ~SimStreamPort() { Stop(); }
    SimStreamPort(const SimStreamPort&) = delete;
    SimStreamPort& operator=(const SimStreamPort&) = delete;

    // Listens; 0, or the errno of a failed bind or listen.
    int Start();
    // Closes the listener and the receiver's connection.
    void Stop();
    bool IsListening() const { return m_listener.IsOpen(); }
    uint16_t Port() const { return m_listener.Port(); }

    // Fault: every connection is closed as soon as it is accepted.
    void SetCloseAtAccept(bool on);

    // Sends the bytes to the receiver; false without a receiver or when the send fails, which also
    // closes the receiver's connection.
    bool Push(std::span<const uint8_t> bytes);
    // Sends the first count bytes, then closes the receiver's connection.
    bool PushAndClose(std::span<const uint8_t> bytes, std::size_t count);

    bool HasReceiver() const;
    bool WaitForReceiver(int timeoutMs) const;
    bool WaitForNoReceiver(int timeoutMs) const;
    // Connections accepted since construction, including those closed at accept.
    int Connections() const;
    bool WaitForConnections(int n, int timeoutMs) const;
    // Bytes the receivers sent to the unit.
    uint64_t BytesReceived() const;

private:
    bool Send(std::span<const uint8_t> bytes, bool close);
    void Loop();
    void TakeConnection(SimSocket accepted);
    void ReadFromReceiver();
    template <typename Predicate> bool WaitUntil(int timeoutMs, Predicate predicate) const;

    const SimSettings& m_settings;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    SimSocket m_receiver; // closed only by the loop thread (or by Stop once it has ended)
    bool m_receiverShut = false;
    bool m_closeAtAccept = false;
    int m_connections = 0;
    uint64_t m_bytesReceived = 0;
    SimListener m_listener; // last member: its thread ends first
};
