/*
 * Turns the camera board's fetched network record into edit texts and back. Build returns Close
 * when nothing would change, a Problem message, or a record to send. The record to send starts as
 * a copy of the fetched one, so fields not set here keep the board's values. Text fields are fixed
 * char arrays: they are stored cut to size and zero-padded, and read up to the first NUL.
 */
#include "administration/network/IPConfigCameraForm.h"

#include "administration/network/AddressRules.h"

#include <cstring>
#include <optional>
#include <strings.h>

namespace {

constexpr uint32_t kAllOnes = 0xFFFFFFFFu;

// Zeroes the whole array and copies at most N-1 bytes, so the field always ends in NUL; for
// example, a 70-byte text stored into char[64] keeps 63 bytes.
template <std::size_t N> void Store(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <std::size_t N> std::string Text(const char (&field)[N])
{
    // strnlen stops at N, so an array with no NUL still yields at most N bytes.
    return std::string(field, strnlen(field, N));
}

bool SameRecord(const tagIP_STRUCT& a, const tagIP_STRUCT& b)
{
    // Texts are compared by content, ignoring any bytes after the first NUL.
    return Text(a.sHostName) == Text(b.sHostName) && Text(a.sMode) == Text(b.sMode) && a.uIPAddress == b.uIPAddress
        && a.uSubnetMask == b.uSubnetMask && a.uDefaultGateway == b.uDefaultGateway && a.uDNSServer == b.uDNSServer;
}

} // namespace

IPConfigCameraForm::IPConfigCameraForm(const tagIP_STRUCT& fetched)
    : m_fetched(fetched)
{
}

bool IPConfigCameraForm::BoardUsesDhcp() const
{
    // The comparison ignores case, so "dhcp" also counts.
    return strcasecmp(Text(m_fetched.sMode).c_str(), "DHCP") == 0;
}

CameraIPFields IPConfigCameraForm::Fields() const
{
    return { Text(m_fetched.sHostName), FormatIpv4(m_fetched.uIPAddress), FormatIpv4(m_fetched.uSubnetMask),
        FormatIpv4(m_fetched.uDefaultGateway), FormatIpv4(m_fetched.uDNSServer), BoardUsesDhcp() };
}

IPConfigCameraForm::Check IPConfigCameraForm::CheckAddress(const std::string& address) const
{
    const std::optional<uint32_t> parsed = ParseIpv4(address);
    // Rejects text that does not parse, the value 0, and a first or last octet of 255.
    if (!parsed || *parsed == 0 || FirstOctet(*parsed) > 254 || LastOctet(*parsed) > 254)
        return Check::Invalid;
    return *parsed == m_fetched.uIPAddress ? Check::Current : Check::Ping;
}

std::string IPConfigCameraForm::AddressProblem(const std::string& address) const
{
    return IsValidHostAddress(address) ? std::string() : "Invalid IP address";
}

bool IPConfigCameraForm::NeedsPing(const std::string& address) const
{
    // Text that does not parse gives an empty optional, which differs from any address, so it
    // counts as needing a ping.
    return ParseIpv4(address) != m_fetched.uIPAddress;
}

IPConfigCameraForm::Outcome IPConfigCameraForm::Build(const CameraIPFields& typed) const
{
    if (!typed.dhcp)
        return BuildStatic(typed);
    // Ticking DHCP on a board already in DHCP changes nothing, so the dialog just closes.
    if (BoardUsesDhcp())
        return {};
    // Starts from the fetched record, so its other fields are carried over unchanged.
    Outcome outcome { Outcome::Send, {}, m_fetched };
    Store(outcome.record.sMode, "DHCP");
    Store(outcome.record.sHostName, kDhcpText);
    outcome.record.uIPAddress = kAllOnes;
    outcome.record.uSubnetMask = kAllOnes;
    outcome.record.uDefaultGateway = kAllOnes;
    outcome.record.uDNSServer = kAllOnes;
    return outcome;
}

IPConfigCameraForm::Outcome IPConfigCameraForm::BuildStatic(const CameraIPFields& typed) const
{
    auto problem = [](const char* text) { return Outcome { Outcome::Problem, text, {} }; };
    // Names longer than 63 bytes are refused here instead of being cut by Store.
    if (typed.hostname.size() > kMaxHostname)
        return problem("Invalid host name");
    const std::optional<uint32_t> address = ParseIpv4(typed.address);
    if (!address || !IsValidHostAddress(typed.address))
        return problem("Invalid IP address");
    const std::optional<uint32_t> mask = ParseIpv4(typed.netmask);
    if (!mask)
        return problem("Invalid subnet mask");
    // An empty gateway falls back to the address itself, and an empty DNS becomes 0.
    std::optional<uint32_t> gateway = typed.gateway.empty() ? address : ParseIpv4(typed.gateway);
    if (!gateway)
        return problem("Invalid gateway");
    const std::optional<uint32_t> dns = typed.dns.empty() ? 0u : ParseIpv4(typed.dns);
    if (!dns)
        return problem("Invalid DNS server");

    Outcome outcome { Outcome::Send, {}, m_fetched };
    tagIP_STRUCT& record = outcome.record;
    Store(record.sMode, "Static");
    Store(record.sHostName, typed.hostname);
    record.uIPAddress = *address;
    record.uSubnetMask = *mask;
    record.uDefaultGateway = (*gateway == 0 || *gateway == kAllOnes) ? *address : *gateway;
    record.uDNSServer = *dns;
    // Checked before the netmask and subnet rules, so an unchanged record closes even if its
    // stored values would fail them.
    if (SameRecord(record, m_fetched))
        return {};
    if (!IsValidNetmask(typed.netmask))
        return problem("Invalid subnet mask");
    if ((record.uIPAddress & record.uSubnetMask) != (record.uDefaultGateway & record.uSubnetMask))
        return problem("Incorrect IP and Gateway");
    return outcome;
}
