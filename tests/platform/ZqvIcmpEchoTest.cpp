/*
 * Checks that a loopback ICMP echo is answered, both by address and by name with a 200-byte
 * payload, and skips the test when the system allows no socket that can send one.
 */
#include "platform/ZqvIcmpEcho.h"

#include <gtest/gtest.h>

namespace {

TEST(ZqvIcmpEchoTest, LoopbackAnswersARealEcho)
{
    const IcmpEchoResult first = PingHost("127.0.0.1");
    if (first == IcmpEchoResult::CannotSend)
        GTEST_SKIP() << "neither an ICMP datagram socket (net.ipv4.ping_group_range) nor a raw socket is allowed";
    EXPECT_EQ(first, IcmpEchoResult::Reply);

    IcmpEchoSettings settings;
    settings.dataBytes = 200;
    settings.dataByte = 0x5A;
    EXPECT_EQ(PingHost("localhost", settings), IcmpEchoResult::Reply);
}

TEST(ZqvIcmpEchoTest, AnEchoTooLargeIsNotSent)
{
    IcmpEchoSettings settings;
    // 70000 data bytes cannot fit in one IPv4 datagram, whose total length tops out at 65535, so
    // the result must be CannotSend.
    settings.dataBytes = 70000;
    EXPECT_EQ(SendIcmpEcho(0x0100007F, settings), IcmpEchoResult::CannotSend);
}

} // namespace
