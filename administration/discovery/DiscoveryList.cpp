/*
 * Keeps the list of discovered units free of repeats, and sends the reset-IP datagram for one
 * unit. Add checks the new row against every listed row and appends it only when none matches.
 * ResetIp parses the MAC text and passes the built datagram to the per-interface broadcast.
 */
#include "administration/discovery/DiscoveryList.h"

#include "administration/update/DspInfo.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

bool DiscoveryList::Add(const Discovery::Row& row)
{
    const bool listed = std::any_of(m_rows.begin(), m_rows.end(), [&row](const Discovery::Row& other) {
        return SameIgnoringCase(row.mac, other.mac) && SameIgnoringCase(row.address, other.address)
            && SameIgnoringCase(row.mask, other.mask);
    });
    if (!listed)
        m_rows.push_back(row);
    return !listed;
}

namespace Discovery {

ResetIpResult ResetIp(const std::string& macText, const Endpoints& endpoints)
{
    // The MAC is filled only when ParseMacAddress succeeds; on NoMac nothing is built or sent.
    uint8_t mac[6] = {};
    if (!ParseMacAddress(macText, mac))
        return ResetIpResult::NoMac;
    return BroadcastDevicePacket(BuildResetIp(mac), endpoints) ? ResetIpResult::Sent : ResetIpResult::NotSent;
}

} // namespace Discovery
