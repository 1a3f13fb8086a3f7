#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How a simulated unit answers discovery.
struct SimDiscoverySettings {
    uint8_t mac[6] = { 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 };
    std::string address = "192.168.1.20"; // the network record's address and mask
    std::string mask = "255.255.255.0";
    uint16_t replyPort = 65535; // the console's port the replies go to
    int delayMs = 0; // before each reply
    int copies = 1; // replies per request (more: duplicates)
    // Beside the proper reply, one of this length (0: none), for the receiver's length check.
    std::size_t extraReplyLength = 0;
};

// Answers the discovery request (2008) on UDP from its own loopback address: a 255-byte reply (2009, its
// MAC address, its 144-byte network record) sent to the address that the request carries at offset 6 (the
// sender's when that is zero), to the settings' reply port. A reset-IP datagram (57) naming its MAC address
// twice sets its record back to 192.168.0.100/255.255.255.0.
class SimDiscoveryResponder {
public:
    static constexpr std::size_t kDatagram = 255;
    static constexpr const char* kResetAddress = "192.168.0.100";
    static constexpr const char* kResetMask = "255.255.255.0";

    // On address (127.0.0.0/8) and port (0: one the system picks); throws when it cannot bind.
    SimDiscoveryResponder(const std::string& address, uint16_t port, SimDiscoverySettings settings);
    ~SimDiscoveryResponder();
    SimDiscoveryResponder(const SimDiscoveryResponder&) = delete;
    SimDiscoveryResponder& operator=(const SimDiscoveryResponder&) = delete;

    uint16_t Port() const { return m_port; }
    uint32_t AddressNetworkOrder() const { return m_address; }
    // The datagrams received so far (any length, cut at 512 bytes).
    std::vector<std::vector<uint8_t>> Received() const;
    std::string CurrentAddress() const;
    int Resets() const;

private:
    void Serve();
    void Answer(const std::vector<uint8_t>& request, uint32_t senderAddress);
    std::array<uint8_t, kDatagram> ReplyBytes() const;

    int m_fd = -1;
    uint32_t m_address = 0;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    SimDiscoverySettings m_settings;
    std::vector<std::vector<uint8_t>> m_received;
    int m_resets = 0;
    std::thread m_thread;
};
