/*
 * Serves one stream port: the listener's thread runs Loop, which accepts connections and reads
 * from the current receiver, while other threads push bytes to that receiver. The receiver and
 * counters are guarded by m_mutex, and m_changed is notified after each change so the Wait methods
 * wake.
 */
#include "sim/SimStreamPort.h"

#include <algorithm>
#include <chrono>

#include <poll.h>

namespace {
constexpr int kLoopPollMs = 100;
}

SimStreamPort::SimStreamPort(uint32_t address, uint16_t port, const SimSettings& settings)
    : m_settings(settings)
    , m_listener(address, port)
{
}

int SimStreamPort::Start()
{
    return m_listener.Start([this] { Loop(); });
}

void SimStreamPort::Stop()
{
    // The loop thread is joined first, so the receiver is closed with no reader left.
    m_listener.Stop();
    {
        const std::lock_guard lock(m_mutex);
        m_receiver.Close();
        m_receiverShut = false;
    }
    m_changed.notify_all();
}

void SimStreamPort::SetCloseAtAccept(bool on)
{
    const std::lock_guard lock(m_mutex);
    m_closeAtAccept = on;
}

bool SimStreamPort::Push(std::span<const uint8_t> bytes)
{
    return Send(bytes, false);
}

bool SimStreamPort::PushAndClose(std::span<const uint8_t> bytes, std::size_t count)
{
    // A count below the size cuts the message: 100 bytes with count 10 sends the first 10 and
    // shuts the receiver.
    return Send(bytes.first(std::min(count, bytes.size())), true);
}

bool SimStreamPort::Send(std::span<const uint8_t> bytes, bool close)
{
    // The lock is held for the whole write, so two pushes never interleave their bytes.
    const std::lock_guard lock(m_mutex);
    if (!m_receiver.IsOpen() || m_receiverShut)
        return false;
    const bool sent = m_receiver.WriteAll(bytes, m_settings.sendTimeoutMs, m_listener.Wakeup());
    if (close || !sent) { // a message cut by a failed send leaves the stream out of step
        m_receiver.Shutdown();
        // A shut receiver stays open until Loop reads its end of stream and closes it, so it fails
        // HasReceiver before it satisfies WaitForNoReceiver.
        m_receiverShut = true;
    }
    return sent;
}

bool SimStreamPort::HasReceiver() const
{
    const std::lock_guard lock(m_mutex);
    return m_receiver.IsOpen() && !m_receiverShut;
}

template <typename Predicate> bool SimStreamPort::WaitUntil(int timeoutMs, Predicate predicate) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), predicate);
}

bool SimStreamPort::WaitForReceiver(int timeoutMs) const
{
    return WaitUntil(timeoutMs, [this] { return m_receiver.IsOpen() && !m_receiverShut; });
}

bool SimStreamPort::WaitForNoReceiver(int timeoutMs) const
{
    return WaitUntil(timeoutMs, [this] { return !m_receiver.IsOpen(); });
}

int SimStreamPort::Connections() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

bool SimStreamPort::WaitForConnections(int n, int timeoutMs) const
{
    return WaitUntil(timeoutMs, [this, n] { return m_connections >= n; });
}

uint64_t SimStreamPort::BytesReceived() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytesReceived;
}

void SimStreamPort::Loop()
{
    for (;;) {
        int receiverFd = -1;
        {
            const std::lock_guard lock(m_mutex);
            // Copied under the lock and polled without it; a new receiver is picked up within
            // kLoopPollMs.
            receiverFd = m_receiver.Fd();
        }
        pollfd fds[3] = { { m_listener.Wakeup().Fd(), POLLIN, 0 }, { m_listener.Socket().Fd(), POLLIN, 0 },
            { receiverFd, POLLIN, 0 } };
        if (::poll(fds, receiverFd >= 0 ? 3 : 2, kLoopPollMs) < 0)
            continue;
        // The wakeup is checked first, so Stop ends the loop even when a connection or data is
        // pending.
        if (fds[0].revents != 0)
            return;
        if (fds[1].revents != 0)
            TakeConnection(m_listener.Socket().Accept());
        else if (receiverFd >= 0 && fds[2].revents != 0)
            ReadFromReceiver();
    }
}

void SimStreamPort::TakeConnection(SimSocket accepted)
{
    if (!accepted.IsOpen())
        return;
    {
        const std::lock_guard lock(m_mutex);
        ++m_connections;
        // A new connection replaces the receiver and the move closes the old one; with
        // m_closeAtAccept set it is only counted, then closed when accepted goes out of scope.
        if (!m_closeAtAccept) {
            m_receiver = std::move(accepted);
            m_receiverShut = false;
        }
    }
    m_changed.notify_all();
}

void SimStreamPort::ReadFromReceiver()
{
    uint8_t buffer[4096];
    {
        const std::lock_guard lock(m_mutex);
        const long got = m_receiver.ReadAvailable(buffer, sizeof buffer);
        if (got > 0) {
            // Bytes from the receiver are counted and discarded.
            m_bytesReceived += static_cast<uint64_t>(got);
            return;
        }
        if (got == 0)
            return;
        // End of stream or an error closes the receiver and clears the shut flag.
        m_receiver.Close();
        m_receiverShut = false;
    }
    m_changed.notify_all();
}
