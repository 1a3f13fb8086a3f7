#pragma once

#include "sim/SimConnection.h"
#include "sim/SimControlPort.h"
#include "sim/SimHandlers.h"
#include "sim/SimRequestLog.h"
#include "sim/SimStreamPort.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A simulated unit serving one camera index on a loopback address: the control port 3000, the
// second-board port index + 3001, the live stream port index + 2000 and the plate stream port
// index + 5000. Its threads end in its destructor.
class SimUnit {
public:
    static constexpr uint16_t kMainPort = 3000;
    static constexpr int kSettleMs = 5000;

    // On a random address 127.a.b.c (a >= 1) that no other unit uses, probed by binding all four ports.
    explicit SimUnit(int32_t index = 0, SimSettings settings = {});
    // On the given address, which must lie in 127.0.0.0/8; throws when a port cannot be opened.
    SimUnit(const std::string& address, int32_t index, SimSettings settings = {});
    ~SimUnit();
    SimUnit(const SimUnit&) = delete;
    SimUnit& operator=(const SimUnit&) = delete;

    const std::string& Address() const { return m_address; }
    int32_t Index() const { return m_index; }
    uint16_t ControlPort(SimBoard board) const { return Board(board).Port(); }

    // Scripts a command of a board; a command without a script has its header read and is closed.
    void Script(SimBoard board, int32_t command, SimHandler handler, SimFault fault = {});
    void SetFault(SimBoard board, int32_t command, SimFault fault);
    // A refused board has no listener: connections to it are refused until it is opened again.
    void SetRefused(SimBoard board, bool refused);

    // The requests recorded, in the order the unit accepted them, read once every command connection accepted so
    // far has ended (up to kSettleMs): the unit logs a request after its reply, so a client that has the reply
    // may go on before the request is logged.
    std::vector<SimRequest> Requests() const;
    bool WaitForRequests(std::size_t n, int timeoutMs) const { return m_log.WaitFor(n, timeoutMs); }
    // Every command connection accepted so far has ended and is in Requests (when requests are recorded).
    bool WaitUntilSettled(int timeoutMs) const { return m_log.WaitForSettled(timeoutMs); }
    void ClearRequests() { m_log.Clear(); }

    SimStreamPort& Live() { return *m_live; }
    SimStreamPort& Plate() { return *m_plate; }

    // The unit killed: every port closed, every connection ended.
    void Stop();
    // The unit restarted on the same address; false when one of its ports is taken.
    bool Start();

private:
    // Creates the ports on address and opens them; false when one of them is taken.
    bool Open(uint32_t address);
    SimControlPort& Board(SimBoard board) const { return board == SimBoard::Main ? *m_main : *m_second; }

    const SimSettings m_settings;
    const int32_t m_index;
    SimRequestLog m_log;
    std::string m_address;
    std::unique_ptr<SimControlPort> m_main;
    std::unique_ptr<SimControlPort> m_second;
    std::unique_ptr<SimStreamPort> m_live;
    std::unique_ptr<SimStreamPort> m_plate;
};
