#pragma once

#include "sim/SimConnection.h"
#include "sim/SimHandlers.h"
#include "sim/SimListener.h"
#include "sim/SimRequestLog.h"
#include "sim/SimSocket.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <thread>

// One control port of the unit: one connection per command, each served on a thread of its own by
// the script of its command id and closed right after the reply.
class SimControlPort {
public:
    SimControlPort(SimBoard board, uint32_t address, uint16_t port, const SimSettings& settings, SimRequestLog& log);
    ~SimControlPort() { Stop(); }
    SimControlPort(const SimControlPort&) = delete;
    SimControlPort& operator=(const SimControlPort&) = delete;

    // Listens and serves; 0, or the errno of a failed bind or listen.
    int Start();
    // Closes the listener (connections are refused) and ends every connection in progress.
    void Stop();
    bool IsListening() const { return m_listener.IsOpen(); }
    uint16_t Port() const { return m_listener.Port(); }

    void Script(int32_t command, SimHandler handler, SimFault fault);
    // Keeps the command's handler (none: the header is read and the connection closed).
    void SetFault(int32_t command, SimFault fault);

private:
    struct CommandScript {
        SimHandler handler;
        SimFault fault;
    };
    struct Worker {
        std::thread thread;
        std::atomic<bool> done { false };
    };

    void AcceptLoop();
    void Serve(SimSocket socket, uint64_t sequence);
    void Play(SimConnection& connection, const SimSocket& socket, const CommandScript& script) const;
    CommandScript Find(int32_t command) const;
    void JoinWorkers(bool all);

    const SimBoard m_board;
    const SimSettings& m_settings;
    SimRequestLog& m_log;
    std::list<Worker> m_workers; // touched by the accept thread, and by Stop once it has ended
    SimListener m_listener; // last member: its thread ends first
    mutable std::mutex m_scriptsMutex;
    std::map<int32_t, CommandScript> m_scripts;
};
