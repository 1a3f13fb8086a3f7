/*
 * Carries one command connection's bytes over a SimSocket, with each wait bounded by the settings'
 * time-outs and ended early by the shared wake-up. ReadHeader fills the request's command and
 * parameter. ReadExact, Read and ReadI32 all go through ReadInto, which also appends to the
 * request's bytes when recordRequests is set. Close sets a flag that makes every later read and
 * write fail at once. DrainAvailable and WaitForPeerClose keep recording what arrives after the
 * handler has finished.
 */
#include "sim/SimConnection.h"

#include "sim/SimByteWriter.h"

#include <chrono>

#include <poll.h>

SimConnection::SimConnection(
    const SimSocket& socket, SimRequest& request, const SimSettings& settings, const SimWakeup& wakeup)
    : m_socket(socket)
    , m_request(request)
    , m_settings(settings)
    , m_wakeup(wakeup)
{
}

bool SimConnection::ReadHeader()
{
    uint8_t header[8];
    // Passes record as false, so the header lands in command and parameter and not in the
    // request's bytes.
    if (!ReadInto(header, sizeof header, false))
        return false;
    m_request.hasHeader = true;
    m_request.command = SimReadI32(header, 0);
    m_request.parameter = SimReadI32(header, 4);
    return true;
}

bool SimConnection::ReadExact(uint8_t* buffer, std::size_t n)
{
    return ReadInto(buffer, n, true);
}

bool SimConnection::ReadInto(uint8_t* buffer, std::size_t n, bool record)
{
    // The 64 MiB cap is checked before any byte is read, so a size taken from the peer cannot
    // start a larger read.
    if (m_closed || n > kMaxRead)
        return false;
    std::size_t done = 0;
    while (done < n) {
        const long got = m_socket.ReadAvailable(buffer + done, n - done);
        if (got < 0)
            return false;
        // When nothing is ready, a time-out, wake-up or error while waiting ends the loop with
        // done short of n, so the read fails.
        if (got == 0 && m_socket.WaitFor(POLLIN, m_settings.readTimeoutMs, m_wakeup) != SimSocket::Wait::Ready)
            break;
        if (record && m_settings.recordRequests)
            m_request.bytes.insert(m_request.bytes.end(), buffer + done, buffer + done + got);
        done += static_cast<std::size_t>(got);
    }
    return done == n;
}

std::optional<std::vector<uint8_t>> SimConnection::Read(std::size_t n)
{
    if (n > kMaxRead)
        return std::nullopt;
    std::vector<uint8_t> bytes(n);
    if (!ReadExact(bytes.data(), n))
        return std::nullopt;
    return bytes;
}

std::optional<int32_t> SimConnection::ReadI32()
{
    uint8_t bytes[4];
    if (!ReadExact(bytes, sizeof bytes))
        return std::nullopt;
    return SimReadI32(bytes, 0);
}

bool SimConnection::Write(std::span<const uint8_t> bytes)
{
    return !m_closed && m_socket.WriteAll(bytes, m_settings.sendTimeoutMs, m_wakeup);
}

bool SimConnection::WriteI32(int32_t v)
{
    return Write(SimByteWriter().I32(v).View());
}

void SimConnection::Close()
{
    m_closed = true;
    m_socket.Shutdown();
}

bool SimConnection::DrainAvailable()
{
    uint8_t buffer[4096];
    for (;;) {
        const long got = m_socket.ReadAvailable(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (m_settings.recordRequests)
            m_request.bytes.insert(m_request.bytes.end(), buffer, buffer + got);
    }
}

bool SimConnection::WaitForPeerClose(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_closed && DrainAvailable()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The remaining time is recomputed on each pass, so all the waits together stay within
        // timeoutMs.
        if (left <= 0)
            return false;
        const SimSocket::Wait wait = m_socket.WaitFor(POLLIN, static_cast<int>(left), m_wakeup);
        if (wait != SimSocket::Wait::Ready)
            return wait == SimSocket::Wait::Woken;
    }
    return true;
}
