#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ZqvSocket;

// SOCKS4 and SOCKS5 connect requests on a socket that is connected to the proxy. The destination
// address is in network order, the port in host order; both go on the wire in network order.
class ZqvSocksHandshake {
public:
    // SOCKS5 user names and passwords carry a one-byte length.
    static constexpr std::size_t kMaxCredentialLength = 255;

    explicit ZqvSocksHandshake(ZqvSocket& socket)
        : m_socket(socket)
    {
    }

    bool Socks4(uint32_t ip, uint16_t port);
    // Offers "no authentication" and "user name and password"; longer credentials fail before any byte is sent.
    bool Socks5(uint32_t ip, uint16_t port, const std::string& user, const std::string& password);

private:
    bool Authenticate(const std::string& user, const std::string& password);
    bool SkipBoundAddress(uint8_t addressType);
    bool Send(const uint8_t* data, std::size_t n);
    bool Receive(uint8_t* buffer, std::size_t n);

    ZqvSocket& m_socket;
};
