#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A plain loopback TCP client that talks to the simulated unit byte by byte (tests and benchmarks).
class SimTestClient {
public:
    SimTestClient(const std::string& address, uint16_t port);
    ~SimTestClient();
    SimTestClient(const SimTestClient&) = delete;
    SimTestClient& operator=(const SimTestClient&) = delete;

    bool Connected() const { return m_fd >= 0; }
    // The errno of a failed connect.
    int ConnectError() const { return m_error; }
    bool Send(std::span<const uint8_t> bytes) const;
    // Everything until the unit closes; stops after timeoutMs without a byte.
    std::vector<uint8_t> ReadUntilClosed(int timeoutMs);
    // Exactly n bytes, or fewer when the stream ends or timeoutMs pass without a byte.
    std::vector<uint8_t> Read(std::size_t n, int timeoutMs);
    // True when the unit ended the connection (EOF or reset) within timeoutMs.
    bool ClosedByPeer(int timeoutMs);
    void Close();

private:
    int m_fd = -1;
    int m_error = 0;
    bool m_ended = false;
};

// The 8-byte request header followed by a payload.
std::vector<uint8_t> SimRequestBytes(int32_t command, int32_t parameter, std::span<const uint8_t> payload = {});
