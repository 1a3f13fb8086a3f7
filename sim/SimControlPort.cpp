/*
 * Accepts control connections on one listener and serves each on a worker thread of its own. The
 * accept thread polls every 100 ms, reaps finished workers on each pass and hands each accepted
 * socket, with the log's next sequence, to Serve. Serve reads the header, looks up the script by
 * command id and lets Play run the handler and apply the fault. It then records leftover bytes,
 * closes the socket and logs the request.
 */
#include "sim/SimControlPort.h"

#include "sim/SimByteWriter.h"

#include <algorithm>
#include <cstdint>

#include <poll.h>

namespace {
constexpr int kAcceptPollMs = 100;
}

SimControlPort::SimControlPort(
    SimBoard board, uint32_t address, uint16_t port, const SimSettings& settings, SimRequestLog& log)
    : m_board(board)
    , m_settings(settings)
    , m_log(log)
    , m_listener(address, port)
{
}

int SimControlPort::Start()
{
    return m_listener.Start([this] { AcceptLoop(); });
}

void SimControlPort::Stop()
{
    m_listener.Stop();
    JoinWorkers(true);
}

void SimControlPort::Script(int32_t command, SimHandler handler, SimFault fault)
{
    const std::lock_guard lock(m_scriptsMutex);
    m_scripts[command] = { std::move(handler), fault };
}

void SimControlPort::SetFault(int32_t command, SimFault fault)
{
    const std::lock_guard lock(m_scriptsMutex);
    m_scripts[command].fault = fault;
}

SimControlPort::CommandScript SimControlPort::Find(int32_t command) const
{
    const std::lock_guard lock(m_scriptsMutex);
    const auto found = m_scripts.find(command);
    // A copy is returned, so the handler runs without the lock and a later Script call cannot
    // change a connection in play. An unknown command gets an empty handler and no fault.
    return found == m_scripts.end() ? CommandScript {} : found->second;
}

void SimControlPort::AcceptLoop()
{
    for (;;) {
        const auto wait = m_listener.Socket().WaitFor(POLLIN, kAcceptPollMs, m_listener.Wakeup());
        if (wait == SimSocket::Wait::Woken)
            return;
        JoinWorkers(false);
        if (wait != SimSocket::Wait::Ready)
            continue;
        SimSocket accepted = m_listener.Socket().Accept();
        if (!accepted.IsOpen())
            continue;
        const uint64_t sequence = m_log.NextSequence();
        // m_workers is a list, so this reference, which the thread captures, stays valid while
        // other workers are erased.
        Worker& worker = m_workers.emplace_back();
        worker.thread = std::thread([this, &worker, sequence, socket = std::move(accepted)]() mutable {
            Serve(std::move(socket), sequence);
            worker.done = true;
        });
    }
}

void SimControlPort::JoinWorkers(bool all)
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (!all && !it->done) {
            ++it;
            continue;
        }
        it->thread.join();
        it = m_workers.erase(it);
    }
}

void SimControlPort::Serve(SimSocket socket, uint64_t sequence)
{
    SimRequest request;
    request.board = m_board;
    request.sequence = sequence;
    SimConnection connection(socket, request, m_settings, m_listener.Wakeup());
    if (connection.ReadHeader())
        Play(connection, socket, Find(request.command));
    connection.DrainAvailable();
    socket.Close();
    if (m_settings.recordRequests)
        m_log.Add(std::move(request));
}

void SimControlPort::Play(SimConnection& connection, const SimSocket& socket, const CommandScript& script) const
{
    using Kind = SimFault::Kind;
    const SimFault fault = script.fault;
    if (fault.kind == Kind::Refuse) {
        // This returns before the handler runs, so no payload is read; Serve still drains and
        // closes the socket.
        socket.ResetOnClose();
        return;
    }
    auto reply = script.handler ? script.handler(connection) : std::optional<SimReply>(SimReply {});
    if (!reply)
        return;
    std::vector<uint8_t>& bytes = reply->bytes;
    switch (fault.kind) {
    case Kind::CloseBeforeReply:
        return;
    case Kind::Silence:
        connection.WaitForPeerClose(m_settings.silenceLimitMs);
        return;
    case Kind::ShortReply:
        // Integer halving: a 9-byte reply sends its first 4 bytes.
        bytes.resize(bytes.size() / 2);
        break;
    case Kind::NegativeLength:
    case Kind::LengthOverCap:
        // This applies only when the reply holds a whole 4-byte length field; otherwise the reply
        // goes out unchanged. The value + 1 is formed in 64 bits and clamped, so a cap of
        // INT32_MAX writes INT32_MAX.
        if (reply->lengthAt && *reply->lengthAt + 4 <= bytes.size()) {
            const std::size_t at = *reply->lengthAt;
            if (fault.kind == Kind::NegativeLength)
                bytes.resize(at + 4);
            const int64_t length = fault.kind == Kind::NegativeLength ? fault.value : int64_t { fault.value } + 1;
            SimWriteI32(bytes, at, static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX)));
        }
        break;
    default:
        break;
    }
    if (fault.kind == Kind::Drip) {
        const std::size_t step = static_cast<std::size_t>(std::max(fault.step, 1));
        for (std::size_t at = 0; at < bytes.size(); at += step) {
            const std::size_t n = std::min(step, bytes.size() - at);
            // A true from WaitForPeerClose (peer closed or woken) stops the drip, while a time-out
            // sends the next piece. For example, 10 bytes with step 4 go out as 4, 4 and 2 bytes,
            // with two waits between them.
            if (!connection.Write(std::span(bytes).subspan(at, n))
                || (at + n < bytes.size() && connection.WaitForPeerClose(fault.value)))
                return;
        }
        return;
    }
    connection.Write(bytes);
    if (fault.kind == Kind::Linger)
        connection.WaitForPeerClose(fault.value);
}
