/*
 * Performs the client side of a SOCKS4 or SOCKS5 CONNECT over a ZqvSocket already connected to the
 * proxy. Each step builds a request, sends it and reads a reply of known size through Send and
 * Receive, which bound every single socket call by kHandshakeTimeoutMs. Socks5 runs the greeting,
 * the optional Authenticate, the connect request and SkipBoundAddress in that order.
 */
#include "foundation/ZqvSocksHandshake.h"

#include <array>
#include <cstring>
#include <vector>

#include "foundation/ZqvSocket.h"

namespace {

constexpr uint8_t kSocks4Version = 4;
constexpr uint8_t kSocks4Granted = 0x5A;
constexpr uint8_t kSocks5Version = 5;
constexpr uint8_t kCommandConnect = 1;
constexpr uint8_t kMethodNone = 0;
constexpr uint8_t kMethodUserPassword = 2;
constexpr uint8_t kUserPasswordVersion = 1;
constexpr uint8_t kAddressIPv4 = 1;
constexpr uint8_t kAddressDomain = 3;
constexpr uint8_t kAddressIPv6 = 4;

// Port (network order) then the address exactly as it lies in memory, which is network order already.
void PutPortAndAddress(uint8_t* portField, uint8_t* addressField, uint16_t port, uint32_t ip)
{
    portField[0] = static_cast<uint8_t>(port >> 8);
    portField[1] = static_cast<uint8_t>(port);
    std::memcpy(addressField, &ip, sizeof ip);
}

} // namespace

bool ZqvSocksHandshake::Socks4(uint32_t ip, uint16_t port)
{
    // version, command, port, address, empty user id
    std::array<uint8_t, 9> request { kSocks4Version, kCommandConnect };
    // Bytes 2-3 take the port and bytes 4-7 the address; byte 8 stays 0 from the initializer and
    // ends the empty user id.
    PutPortAndAddress(&request[2], &request[4], port, ip);
    std::array<uint8_t, 8> reply {};
    // The SOCKS4 reply starts with version byte 0; 0x5A grants the request and any other code
    // refuses it.
    return Send(request.data(), request.size()) && Receive(reply.data(), reply.size()) && reply[0] == 0
        && reply[1] == kSocks4Granted;
}

bool ZqvSocksHandshake::Socks5(uint32_t ip, uint16_t port, const std::string& user, const std::string& password)
{
    // These checks come first so the one-byte lengths written by Authenticate cannot wrap.
    if (user.size() > kMaxCredentialLength || password.size() > kMaxCredentialLength)
        return false;
    const std::array<uint8_t, 4> greeting { kSocks5Version, 2, kMethodNone, kMethodUserPassword };
    std::array<uint8_t, 2> choice {};
    if (!Send(greeting.data(), greeting.size()) || !Receive(choice.data(), choice.size())
        || choice[0] != kSocks5Version)
        return false;
    if (choice[1] == kMethodUserPassword) {
        if (!Authenticate(user, password))
            return false;
    } else if (choice[1] != kMethodNone) {
        return false;
    }

    // version, command, reserved, address type, address, port
    std::array<uint8_t, 10> request { kSocks5Version, kCommandConnect, 0, kAddressIPv4 };
    // The address goes at 4-7 and the port at 8-9, the reverse of the SOCKS4 layout.
    PutPortAndAddress(&request[8], &request[4], port, ip);
    std::array<uint8_t, 4> reply {}; // version, reply code, reserved, address type
    // SkipBoundAddress runs before the reply code is tested, so the bound address is read off the
    // socket even when the proxy refuses.
    return Send(request.data(), request.size()) && Receive(reply.data(), reply.size()) && SkipBoundAddress(reply[3])
        && reply[1] == 0;
}

bool ZqvSocksHandshake::Authenticate(const std::string& user, const std::string& password)
{
    std::vector<uint8_t> request;
    request.reserve(3 + user.size() + password.size());
    request.push_back(kUserPasswordVersion);
    for (const std::string* text : { &user, &password }) {
        request.push_back(static_cast<uint8_t>(text->size()));
        request.insert(request.end(), text->begin(), text->end());
    }
    std::array<uint8_t, 2> status {};
    // status[0], the sub-negotiation version, is not checked; only a status byte of 0 counts as
    // success.
    return Send(request.data(), request.size()) && Receive(status.data(), status.size()) && status[1] == 0;
}

// The bound address and port that close a SOCKS5 reply; their length follows the address type.
bool ZqvSocksHandshake::SkipBoundAddress(uint8_t addressType)
{
    // 258 bytes: one length byte, up to 255 name bytes and the two port bytes.
    std::array<uint8_t, 1 + UINT8_MAX + 2> rest {};
    std::size_t length = 0;
    if (addressType == kAddressIPv4) {
        length = 4 + 2;
    } else if (addressType == kAddressIPv6) {
        length = 16 + 2;
    } else if (addressType == kAddressDomain) {
        if (!Receive(rest.data(), 1))
            return false;
        // The next Receive reads the name and port from the start of rest, overwriting the length
        // byte; the largest case, 255 + 2 = 257 bytes, fits.
        length = rest[0] + 2u;
    }
    // An unknown address type gives length 0 and succeeds without reading anything.
    return length == 0 || Receive(rest.data(), length);
}

bool ZqvSocksHandshake::Send(const uint8_t* data, std::size_t n)
{
    return m_socket.sendex(data, static_cast<int32_t>(n), ZqvSocket::kHandshakeTimeoutMs);
}

bool ZqvSocksHandshake::Receive(uint8_t* buffer, std::size_t n)
{
    return m_socket.recvex(buffer, static_cast<int32_t>(n), ZqvSocket::kHandshakeTimeoutMs);
}
