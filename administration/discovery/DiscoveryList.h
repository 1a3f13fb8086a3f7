#pragma once

#include "administration/discovery/DiscoveryDatagrams.h"
#include "administration/discovery/DiscoveryNetwork.h"

#include <string>
#include <vector>

// The units found so far: rows are only added, never removed, and a row equal to one listed (all three
// texts, ignoring case) is not added again.
class DiscoveryList {
public:
    // False when the same row is listed already.
    bool Add(const Discovery::Row& row);
    const std::vector<Discovery::Row>& Rows() const { return m_rows; }

private:
    std::vector<Discovery::Row> m_rows;
};

namespace Discovery {

enum class ResetIpResult { Sent, NotSent, NoMac };
// Reads the MAC text of a row ("%02X-%02X-%02X-%02X-%02X-%02X") and broadcasts the reset-IP datagram
// for it; a text that does not hold six numbers sends nothing.
ResetIpResult ResetIp(const std::string& macText, const Endpoints& endpoints);

} // namespace Discovery
