#pragma once

#include "sim/SimSocket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class SimBoard { Main, Second };

struct SimSettings {
    int readTimeoutMs = 5000; // a read of the unit that sees no byte for this long fails
    int sendTimeoutMs = 5000; // likewise for a send
    int silenceLimitMs = 60000; // a silent connection is closed after this at the latest
    bool recordRequests = true; // false: no request and none of its bytes are kept (a long-running unit)
};

struct SimFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// One control connection as the unit saw it.
struct SimRequest {
    SimBoard board = SimBoard::Main;
    uint64_t sequence = 0; // order of acceptance among all the unit's control connections
    bool hasHeader = false; // false: the peer closed before the 8-byte header was complete
    int32_t command = 0;
    int32_t parameter = 0;
    std::vector<uint8_t> bytes; // everything received after the header
    std::vector<SimFile> files; // files that the command's handler took apart
};

// The unit's side of one command connection, handed to a command's handler. Every read is bounded
// by the settings' read time-out and recorded in the request.
class SimConnection {
public:
    static constexpr std::size_t kMaxRead = 64u << 20;

    SimConnection(const SimSocket& socket, SimRequest& request, const SimSettings& settings, const SimWakeup& wakeup);

    SimBoard Board() const { return m_request.board; }
    int32_t Command() const { return m_request.command; }
    int32_t Parameter() const { return m_request.parameter; }

    // The 8-byte header (command id, header parameter); false when it does not arrive.
    bool ReadHeader();
    bool ReadExact(uint8_t* buffer, std::size_t n);
    // n bytes (n up to kMaxRead); none when they do not arrive.
    std::optional<std::vector<uint8_t>> Read(std::size_t n);
    std::optional<int32_t> ReadI32();
    bool Write(std::span<const uint8_t> bytes);
    bool WriteI32(int32_t v);
    // Ends the connection early: later reads and writes fail.
    void Close();
    void StoreFile(SimFile file) { m_request.files.push_back(std::move(file)); }
    // The files that handlers took apart so far on this connection.
    const std::vector<SimFile>& Files() const { return m_request.files; }

    // Records what has arrived without waiting; false once the peer has closed.
    bool DrainAvailable();
    // Waits until the peer closes, the wake-up is set or timeoutMs pass, recording what arrives; false when
    // timeoutMs passed.
    bool WaitForPeerClose(int timeoutMs);

private:
    bool ReadInto(uint8_t* buffer, std::size_t n, bool record);

    const SimSocket& m_socket;
    SimRequest& m_request;
    const SimSettings& m_settings;
    const SimWakeup& m_wakeup;
    bool m_closed = false;
};
