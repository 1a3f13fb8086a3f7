#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include <netinet/in.h>

#include "foundation/ZqvTlsSession.h"

// TCP/IPv4 client connection with time-outs. Addresses are in network byte order (inet_addr),
// ports in host order. Optional SOCKS4/SOCKS5 proxy and TLS, both off unless the owner sets them;
// they apply to connect, not to connectex.
// One thread uses an object at a time; only that thread closes it, others wake it with Shutdown.
class ZqvSocket {
public:
    static constexpr int32_t kDefaultSendTimeoutMs = 10000;
    static constexpr int32_t kProgramPeerClosedWaitMs = 10000;
    static constexpr int32_t kLibraryPeerClosedWaitMs = 3000;
    // Send and receive time-out of each step of the proxy exchanges and of the TLS handshake.
    static constexpr int32_t kHandshakeTimeoutMs = 10000;

    enum ProxyType : int32_t { ProxySocks4 = 1, ProxySocks5 = 2 };

    struct ProxyOptions {
        bool enabled = false;
        ProxyType type = ProxySocks5;
        uint32_t address = 0; // network order
        uint16_t port = 0;
        std::string user; // SOCKS5 only; at most 255 bytes
        std::string password; // SOCKS5 only; at most 255 bytes
    };

    struct TlsOptions {
        bool enabled = false;
        std::string serverName; // verified against the certificate and sent as SNI; empty: the address is verified
        std::string caFile; // extra trusted roots (tests); empty: the platform's only
    };

    explicit ZqvSocket(int32_t peerClosedWaitMs = kProgramPeerClosedWaitMs);
    virtual ~ZqvSocket();
    ZqvSocket(const ZqvSocket&) = delete;
    ZqvSocket& operator=(const ZqvSocket&) = delete;

    void SetProxy(const ProxyOptions& proxy) { m_proxy = proxy; }
    void SetTls(const TlsOptions& tls) { m_tlsOptions = tls; }

    // Opens a new TCP/IPv4 socket, closing the one held before.
    bool create();
    bool IsValid() const { return m_socket.load() >= 0; }
    // Blocking connect (through the proxy and TLS when set): 1 on success, 0 on failure.
    int32_t connect(uint32_t ip, uint16_t port);
    // Connect that gives up after timeoutMs; on failure the socket is left non-blocking for its owner to close.
    bool connectex(uint32_t ip, uint16_t port, int32_t timeoutMs);
    // Sends all n bytes; each send call waits at most the send time-out (10000 ms in the first form).
    bool sendex(const uint8_t* data, int32_t n);
    bool sendex(const uint8_t* data, int32_t n, int32_t sendTimeoutMs);
    // One receive: bytes received, 0 when the peer closed, negative on error or time-out.
    int32_t recv(uint8_t* buffer, int32_t n);
    // Receives exactly n bytes; each receive call waits at most timeoutMs (0: no limit). On failure the
    // bytes received so far stay in the buffer.
    bool recvex(uint8_t* buffer, int32_t n, int32_t timeoutMs);
    // Receives exactly n bytes before deadline: each receive call waits at most the time left, so a peer
    // that sends a byte now and then cannot stretch the whole receive.
    bool recvex(uint8_t* buffer, int32_t n, std::chrono::steady_clock::time_point deadline);
    // Waits up to the peer-closed wait for the socket to become readable and reads one byte: true when the
    // peer has closed (or the read fails), false on time-out or when a byte arrived (it is consumed).
    bool IsPeerClosed();
    // Ends TLS, closes the socket and marks it invalid; harmless on a closed object. Owning thread only.
    void close();
    // Any thread: wakes a blocked connect, send, receive or wait of the owning thread, which then fails.
    // Until close, further connect attempts fail as well.
    void Shutdown();
    bool SetNoDelay(bool on);

private:
    bool ConnectAddress(uint32_t ip, uint16_t port, int32_t timeoutMs);
    bool ConnectThroughProxy(uint32_t ip, uint16_t port);
    void SetTimeout(int option, int32_t ms);
    int32_t SendSome(const uint8_t* data, int32_t n);

    std::atomic<int> m_socket { -1 };
    std::mutex m_descriptorMutex; // orders close against Shutdown of another thread
    std::atomic<bool> m_shutdownRequested { false };
    sockaddr_in m_address {};
    int32_t m_peerClosedWaitMs;
    // The time-outs the descriptor holds, so a receive loop does not set the same value before every call.
    static constexpr int32_t kTimeoutUnknown = -1;
    int32_t m_sendTimeoutMs = kTimeoutUnknown;
    int32_t m_receiveTimeoutMs = kTimeoutUnknown;
    ProxyOptions m_proxy;
    TlsOptions m_tlsOptions;
    ZqvTlsSession m_tls;
};
