#include "administration/network/AddressRules.h"

#include <gtest/gtest.h>

namespace {

// Pins, side by side, which dotted texts count as a host address and which as a netmask.
TEST(AddressRulesTest, HostAddressAndNetmaskTables)
{
    struct Case {
        const char* text;
        bool host;
        bool netmask;
    };
    const Case cases[] = {
        { "10.0.0.1", true, true },
        { "10.0.0.0", false, true },
        { "10.0.0.255", false, true },
        { "0.1.2.3", false, false },
        { "255.1.2.3", false, true },
        { "254.1.2.254", true, true },
        { "255.255.255.0", false, true },
        { "0.255.255.255", false, false },
        { "255.255.255.255", false, false },
        { "0.0.0.0", false, false },
        { "255.0.0.0", false, true },
        { "192.168.001.1", false, false },
        { "not an address", false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidHostAddress(c.text), c.host) << c.text;
        EXPECT_EQ(IsValidNetmask(c.text), c.netmask) << c.text;
    }
}

} // namespace
