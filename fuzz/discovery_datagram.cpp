// Any bytes as a datagram on the discovery port: only a 255-byte reply with the code 2009 is read, and its
// row texts are a MAC text that reads back into the same bytes and two dotted addresses.
#include "administration/discovery/DiscoveryDatagrams.h"
#include "administration/update/DspInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto reply = Discovery::ParseReply(std::span<const uint8_t>(data, size));
    if (!reply)
        return 0;
    if (size != Discovery::kDatagramSize)
        std::abort();
    const Discovery::Row row = Discovery::RowOf(*reply);
    uint8_t mac[6] = {};
    if (!ParseMacAddress(row.mac, mac) || std::memcmp(mac, reply->mac, 6) != 0 || row.address.size() > 15
        || row.mask.size() > 15)
        std::abort();
    return 0;
}
