/*
 * Checks ParseIpv4 against inet_pton on a table of accepted and rejected texts, and checks
 * FormatIpv4 on addresses read back. Each address is compared as a network-order value built from
 * its bytes in memory order.
 */
#include "foundation/Ipv4Text.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct ParseCase {
    std::string text;
    // An empty optional means the text must be rejected.
    std::optional<uint32_t> address; // network order as bytes a.b.c.d in memory
    friend std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << '"' << c.text << '"'; }
};

// The four bytes of an address in the order they appear in memory.
uint32_t Bytes(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t octets[4] = { a, b, c, d };
    uint32_t address = 0;
    // Copying the bytes in memory order gives the same value as inet_pton's s_addr on any host
    // byte order, so no htonl is needed.
    std::memcpy(&address, octets, sizeof address);
    return address;
}

class Ipv4Parse : public testing::TestWithParam<ParseCase> { };

TEST_P(Ipv4Parse, FollowsInetPton)
{
    const ParseCase& c = GetParam();
    const std::optional<uint32_t> parsed = ParseIpv4(c.text);
    EXPECT_EQ(parsed, c.address);
    in_addr reference {};
    const bool accepted = inet_pton(AF_INET, c.text.c_str(), &reference) == 1;
    // The parser must accept exactly the texts that inet_pton accepts, and then give the same
    // value.
    EXPECT_EQ(parsed.has_value(), accepted);
    if (parsed && accepted) {
        EXPECT_EQ(*parsed, reference.s_addr);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Ipv4Parse,
    testing::Values(ParseCase { "192.168.1.10", Bytes(192, 168, 1, 10) }, ParseCase { "0.0.0.0", Bytes(0, 0, 0, 0) },
        ParseCase { "255.255.255.255", Bytes(255, 255, 255, 255) }, ParseCase { "10.0.100.9", Bytes(10, 0, 100, 9) },
        ParseCase { "", std::nullopt }, ParseCase { "1.2.3", std::nullopt }, ParseCase { "1.2.3.4.5", std::nullopt },
        ParseCase { "1.2.3.256", std::nullopt }, ParseCase { "1.2.3.1000", std::nullopt },
        ParseCase { "01.2.3.4", std::nullopt }, ParseCase { "1.2.3.00", std::nullopt },
        ParseCase { "1..3.4", std::nullopt }, ParseCase { ".1.2.3", std::nullopt },
        ParseCase { "1.2.3.4.", std::nullopt }, ParseCase { " 1.2.3.4", std::nullopt },
        ParseCase { "1.2.3.4 ", std::nullopt }, ParseCase { "+1.2.3.4", std::nullopt },
        ParseCase { "1.2.3.-4", std::nullopt }, ParseCase { "0x7f.0.0.1", std::nullopt },
        ParseCase { "127.1", std::nullopt }, ParseCase { "2130706433", std::nullopt },
        ParseCase { "a.b.c.d", std::nullopt }, ParseCase { "::1", std::nullopt }));

TEST(Ipv4Parse, StopsAtTheEndOfTheView)
{
    const std::string text = "10.1.2.34";
    EXPECT_EQ(ParseIpv4(std::string_view(text).substr(0, 8)), Bytes(10, 1, 2, 3));
    // A NUL inside the view is not an end of text, so the ninth character makes the text invalid.
    EXPECT_EQ(ParseIpv4(std::string_view("1.2.3.4\0", 8)), std::nullopt);
}

TEST(Ipv4Format, WritesTheBytesInMemoryOrderAndReadsBack)
{
    for (const std::string text : { "0.0.0.0", "127.0.0.1", "192.168.100.7", "255.255.255.255" }) {
        const std::optional<uint32_t> address = ParseIpv4(text);
        ASSERT_TRUE(address) << text;
        EXPECT_EQ(FormatIpv4(*address), text);
    }
    EXPECT_EQ(FormatIpv4(Bytes(10, 0, 20, 3)), "10.0.20.3");
    // inet_addr also returns network order, which gives a second source of the same layout.
    EXPECT_EQ(FormatIpv4(inet_addr("172.16.5.40")), "172.16.5.40");
}

} // namespace
