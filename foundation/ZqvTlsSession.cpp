/*
 * Runs a TLS client over a TCP descriptor that the caller opened and keeps. Handshake builds a
 * fresh context and connection, attaches one custom socket BIO for both directions and pins the
 * expected peer name or address. Read and Write pass through Finish, which turns OpenSSL's results
 * into counts and marks the session broken on any fatal outcome. Close frees everything and skips
 * close_notify once the session broke.
 */
#include "foundation/ZqvTlsSession.h"

#include <cerrno>
#include <cstdint>
#include <memory>

#include <sys/socket.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

// The descriptor travels in the BIO's data pointer; the session's owner keeps it open.
int DescriptorOf(BIO* bio)
{
    // The descriptor is stored as an intptr_t in the pointer itself, so no memory backs it.
    return static_cast<int>(reinterpret_cast<intptr_t>(BIO_get_data(bio)));
}

int BioWrite(BIO* bio, const char* data, int n)
{
    // Retry flags stay cleared, so OpenSSL never sees a retryable condition: an EAGAIN from an
    // SO_SNDTIMEO time-out reaches it as a plain failure.
    BIO_clear_retry_flags(bio);
    ssize_t sent;
    // A signal interrupting send is retried rather than ending the session.
    do
        sent = ::send(DescriptorOf(bio), data, static_cast<size_t>(n), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return static_cast<int>(sent);
}

int BioRead(BIO* bio, char* buffer, int n)
{
    BIO_clear_retry_flags(bio);
    ssize_t received;
    do
        received = ::recv(DescriptorOf(bio), buffer, static_cast<size_t>(n), 0);
    while (received < 0 && errno == EINTR);
    return static_cast<int>(received);
}

long BioControl(BIO*, int command, long, void*)
{
    // Flush succeeds because send has already handed the bytes to the kernel; every other control
    // command answers 0.
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

int BioCreate(BIO* bio)
{
    // Without the init flag the BIO would count as not ready for reads and writes.
    BIO_set_init(bio, 1);
    return 1;
}

// Socket BIO that never blocks on retry flags: a time-out of the descriptor is an error like any other.
const BIO_METHOD* SocketBioMethod()
{
    // A function-local static is built once, even across threads, and freed at exit. A failed
    // BIO_meth_new caches null, and every Configure then fails.
    static const std::unique_ptr<BIO_METHOD, decltype(&BIO_meth_free)> method(
        [] {
            BIO_METHOD* created = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "zqv socket");
            if (created != nullptr) {
                BIO_meth_set_write(created, BioWrite);
                BIO_meth_set_read(created, BioRead);
                BIO_meth_set_ctrl(created, BioControl);
                BIO_meth_set_create(created, BioCreate);
            }
            return created;
        }(),
        BIO_meth_free);
    return method.get();
}

} // namespace

bool ZqvTlsSession::Handshake(int fd, uint32_t ip, const std::string& serverName, const std::string& caFile)
{
    // Frees any previous session and resets m_broken before the new context is built.
    Close();
    // A peer certificate is required as well, because the verify result also reads X509_V_OK when
    // no certificate was presented.
    if (Configure(fd, ip, serverName, caFile) && SSL_connect(m_ssl) == 1 && SSL_get0_peer_certificate(m_ssl) != nullptr
        && SSL_get_verify_result(m_ssl) == X509_V_OK)
        return true;
    // Marking the session broken first makes Close skip SSL_shutdown after a failed handshake.
    m_broken = true;
    Close();
    return false;
}

bool ZqvTlsSession::Configure(int fd, uint32_t ip, const std::string& serverName, const std::string& caFile)
{
    // Stale errors left in the thread's queue would otherwise confuse later SSL_get_error calls.
    ERR_clear_error();
    m_context = SSL_CTX_new(TLS_client_method());
    if (m_context == nullptr || SSL_CTX_set_default_verify_paths(m_context) != 1)
        return false;
    // caFile adds to the platform roots and does not replace them.
    if (!caFile.empty() && SSL_CTX_load_verify_locations(m_context, caFile.c_str(), nullptr) != 1)
        return false;
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    m_ssl = SSL_new(m_context);
    const BIO_METHOD* method = SocketBioMethod();
    // On any failure the partly built objects stay in the members, and Handshake's Close frees
    // them.
    BIO* bio = m_ssl != nullptr && method != nullptr ? BIO_new(method) : nullptr;
    if (bio == nullptr)
        return false;
    BIO_set_data(bio, reinterpret_cast<void*>(static_cast<intptr_t>(fd)));
    // The same BIO serves both directions; it is freed with the connection.
    SSL_set_bio(m_ssl, bio, bio);
    if (serverName.empty())
        return X509_VERIFY_PARAM_set1_ip(SSL_get0_param(m_ssl), reinterpret_cast<const unsigned char*>(&ip), sizeof ip)
            == 1;
    return SSL_set1_host(m_ssl, serverName.c_str()) == 1 && SSL_set_tlsext_host_name(m_ssl, serverName.c_str()) == 1;
}

int32_t ZqvTlsSession::Read(uint8_t* buffer, int32_t n)
{
    if (m_ssl == nullptr || m_broken)
        return -1;
    ERR_clear_error();
    return Finish(SSL_read(m_ssl, buffer, n));
}

int32_t ZqvTlsSession::Write(const uint8_t* data, int32_t n)
{
    if (m_ssl == nullptr || m_broken)
        return -1;
    ERR_clear_error();
    return Finish(SSL_write(m_ssl, data, n));
}

int32_t ZqvTlsSession::Finish(int result)
{
    if (result > 0)
        return result;
    const int error = SSL_get_error(m_ssl, result);
    ERR_clear_error();
    // SSL_ERROR_ZERO_RETURN means close_notify arrived. A peer that drops TCP without close_notify
    // gives another error, hence -1 and a broken session.
    if (error == SSL_ERROR_ZERO_RETURN)
        return 0;
    // The descriptor blocks, so every other outcome is fatal: no close_notify may follow it.
    m_broken = true;
    return -1;
}

bool ZqvTlsSession::HasPending() const
{
    return m_ssl != nullptr && SSL_pending(m_ssl) > 0;
}

void ZqvTlsSession::Close()
{
    if (m_ssl != nullptr) {
        if (!m_broken)
            SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    // Both free calls accept null, so Close also works on a session that never opened.
    SSL_CTX_free(m_context);
    m_context = nullptr;
    m_broken = false;
    ERR_clear_error();
}
