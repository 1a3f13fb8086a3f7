#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// An eventfd that every wait of one port polls beside its socket: Set wakes all of them at once and
// keeps waking them until Reset.
class SimWakeup {
public:
    SimWakeup();
    ~SimWakeup();
    SimWakeup(const SimWakeup&) = delete;
    SimWakeup& operator=(const SimWakeup&) = delete;

    void Set();
    void Reset();
    int Fd() const { return m_fd; }

private:
    int m_fd;
};

// Owning non-blocking TCP socket of the simulated unit. Every wait is bounded by a time-out and ends
// early when the given wake-up is set.
class SimSocket {
public:
    enum class Wait { Ready, TimedOut, Woken };

    SimSocket() = default;
    explicit SimSocket(int fd)
        : m_fd(fd)
    {
    }
    ~SimSocket() { Close(); }
    SimSocket(SimSocket&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    SimSocket& operator=(SimSocket&& other) noexcept;
    SimSocket(const SimSocket&) = delete;
    SimSocket& operator=(const SimSocket&) = delete;

    // A listening socket on address:port (address in host order); on failure an invalid socket and the
    // errno in error.
    static SimSocket Listen(uint32_t address, uint16_t port, int& error);

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    // Takes a pending connection of a listening socket; invalid when none is pending.
    SimSocket Accept() const;

    Wait WaitFor(short events, int timeoutMs, const SimWakeup& wakeup) const;
    // What has arrived without waiting: the count (0 when nothing is there), or -1 at end of stream or
    // on error.
    long ReadAvailable(uint8_t* buffer, std::size_t n) const;
    bool WriteAll(std::span<const uint8_t> bytes, int timeoutMs, const SimWakeup& wakeup) const;

    void Shutdown() const;
    // The next Close sends a reset instead of an orderly end.
    void ResetOnClose() const;
    void Close();

private:
    int m_fd = -1;
};
