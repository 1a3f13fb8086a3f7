/*
 * Checks the strict dotted-quad parser and formatter, and the host-address and netmask checks,
 * against tables of accepted and refused text.
 */
#include "administration/network/Ipv4Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Ipv4TextTest, ParsesOnlyStrictDottedQuads)
{
    // The first octet lands in the lowest byte: 0x1401A8C0 read from low to high is C0=192,
    // A8=168, 01=1, 14=20.
    EXPECT_EQ(ParseIpv4("192.168.1.20"), 0x1401A8C0u);
    EXPECT_EQ(ParseIpv4("0.0.0.0"), 0u);
    EXPECT_EQ(ParseIpv4("255.255.255.255"), 0xFFFFFFFFu);
    for (const char* text : { "", "1.2.3", "1.2.3.4.5", "256.1.1.1", "01.2.3.4", "1.2.3.04", "1..3.4", " 1.2.3.4",
             "1.2.3.4 ", "+1.2.3.4", "1.2.3.-4", "0x1.2.3.4", "10", "1.2.3.4.", "1000.2.3.4", "-1" })
        EXPECT_FALSE(ParseIpv4(text).has_value()) << text;
    EXPECT_EQ(FormatIpv4(0x1401A8C0u), "192.168.1.20");
}

TEST(Ipv4TextTest, HostAddressAndNetmaskTables)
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
