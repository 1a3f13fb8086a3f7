#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <netinet/in.h>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// TCP/IPv4 client connection with time-outs. Addresses are in network byte order (inet_addr),
// ports in host order. Optional SOCKS4/SOCKS5 proxy and TLS, both off unless the owner sets them.
// One thread uses an object at a time; only that thread closes it, others wake it with Shutdown.
class ZqvSocket {
public:
    static constexpr int32_t kDefaultSendTimeoutMs = 10000;
    static constexpr int32_t kProgramPeerClosedWaitMs = 10000;
    static constexpr int32_t kLibraryPeerClosedWaitMs = 3000;

    enum ProxyType : int32_t { ProxySocks4 = 1, ProxySocks5 = 2 };

    struct ProxyOptions {
        bool enabled = false;
        ProxyType type = ProxySocks5;
        uint32_t address = 0; // network order
        uint16_t port = 0;
        std::string user;
        std::string password;
    };

    struct TlsOptions {
        bool enabled = false;
        std::string serverName; // verified against the certificate; also sent as SNI
        std::string caFile;     // extra trusted roots (tests); empty: the platform's only
    };

    explicit ZqvSocket(int32_t peerClosedWaitMs = kProgramPeerClosedWaitMs);
    virtual ~ZqvSocket();
    ZqvSocket(const ZqvSocket&) = delete;
    ZqvSocket& operator=(const ZqvSocket&) = delete;

    void SetProxy(const ProxyOptions& proxy) { m_proxy = proxy; }
    void SetTls(const TlsOptions& tls) { m_tlsOptions = tls; }

    bool create();
    bool IsValid() const { return m_socket.load() >= 0; }
    int32_t connect(uint32_t ip, uint16_t port);
    bool connectex(uint32_t ip, uint16_t port, int32_t timeoutMs);
    bool sendex(const uint8_t* data, int32_t n);
    bool sendex(const uint8_t* data, int32_t n, int32_t sendTimeoutMs);
    int32_t recv(uint8_t* buffer, int32_t n);
    bool recvex(uint8_t* buffer, int32_t n, int32_t timeoutMs);
    bool IsPeerClosed();
    void close();
    // Any thread: wakes a blocked send, receive or wait of the owning thread, which then fails.
    void Shutdown();
    bool SetNoDelay(bool on);

private:
    bool SetSendTimeout(int32_t ms);
    bool SetReceiveTimeout(int32_t ms);
    bool Socks4Exchange(uint32_t ip, uint16_t port);
    bool Socks5Exchange(uint32_t ip, uint16_t port);
    bool TlsHandshake();
    int32_t TakeLookAhead(uint8_t* buffer, int32_t n);

    std::atomic<int> m_socket{-1};
    sockaddr_in m_address{};
    int32_t m_peerClosedWaitMs;
    ProxyOptions m_proxy;
    TlsOptions m_tlsOptions;
    std::vector<uint8_t> m_lookAhead;
    int32_t m_lookAheadCount = 0;
    int32_t m_lookAheadOffset = 0;
    SSL_CTX* m_tlsContext = nullptr;
    SSL* m_tls = nullptr;
};
