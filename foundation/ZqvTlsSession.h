#pragma once

#include <cstdint>
#include <string>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// TLS client connection over a connected TCP descriptor that its owner keeps and closes. Records
// leave through send(MSG_NOSIGNAL), so a vanished peer makes a write fail instead of raising SIGPIPE.
// Reads and writes block as the descriptor does (its SO_RCVTIMEO / SO_SNDTIMEO bound them).
class ZqvTlsSession {
public:
    ZqvTlsSession() = default;
    ~ZqvTlsSession() { Close(); }
    ZqvTlsSession(const ZqvTlsSession&) = delete;
    ZqvTlsSession& operator=(const ZqvTlsSession&) = delete;

    // Succeeds only when the peer's certificate chains to the platform's trusted roots or to caFile
    // (when given) and matches serverName, or the address ip (network order) when serverName is empty.
    // serverName also goes out as SNI. On failure nothing is kept.
    bool Handshake(int fd, uint32_t ip, const std::string& serverName, const std::string& caFile);
    bool IsOpen() const { return m_ssl != nullptr; }
    // Bytes read (> 0), 0 when the peer ended the session, < 0 on error, time-out or a connection that
    // closed without ending the session.
    int32_t Read(uint8_t* buffer, int32_t n);
    // Bytes written (all n) or <= 0 on error or time-out.
    int32_t Write(const uint8_t* data, int32_t n);
    // Decrypted bytes waiting inside the session, which a wait on the descriptor would not see.
    bool HasPending() const;
    // Sends close_notify unless the session broke, then frees connection and context.
    void Close();

private:
    bool Configure(int fd, uint32_t ip, const std::string& serverName, const std::string& caFile);
    int32_t Finish(int result);

    SSL_CTX* m_context = nullptr;
    SSL* m_ssl = nullptr;
    bool m_broken = false;
};
