/*
 * Checks SimStreamPort, the push side of a SimUnit's live and plate streams, against a
 * SimTestClient on loopback. A port keeps one receiver: a newer connection replaces the older one,
 * Push fails while none is connected, and PushAndClose can cut a message short before closing. The
 * connection and received-byte counters survive the receiver leaving and a Stop and Start of the
 * unit on the same address.
 */
#include "sim/SimStreamMessages.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Upper bound in milliseconds for every wait in these tests.
constexpr int kWaitMs = 5000;

class SimStream : public testing::Test {
protected:
    SimUnit unit { 1 };
    // This reference is bound after unit is built, because members are initialised in declaration
    // order.
    SimStreamPort& live = unit.Live();
};

TEST_F(SimStream, PortsFollowTheCameraIndex)
{
    EXPECT_EQ(unit.Live().Port(), 2001);
    EXPECT_EQ(unit.Plate().Port(), 5001);
}

TEST_F(SimStream, PushReachesTheReceiver)
{
    // There is no receiver yet, so Push reports failure.
    EXPECT_FALSE(live.Push(SimMessages::KeepAlive()));
    SimTestClient client(unit.Address(), live.Port());
    ASSERT_TRUE(live.WaitForReceiver(kWaitMs));
    ASSERT_TRUE(live.Push(SimMessages::KeepAlive()));
    EXPECT_EQ(client.Read(4, kWaitMs), SimMessages::KeepAlive());
    EXPECT_EQ(live.Connections(), 1);
}

TEST_F(SimStream, PushAndCloseCutsTheMessage)
{
    SimTestClient client(unit.Address(), live.Port());
    ASSERT_TRUE(live.WaitForReceiver(kWaitMs));
    const Bytes message = SimMessages::Message(kMsgLiveFrame, Bytes(100, 7));
    // Only the first 50 of the message's 108 bytes are sent before the connection is closed.
    ASSERT_TRUE(live.PushAndClose(message, 50));
    EXPECT_EQ(client.ReadUntilClosed(kWaitMs), Bytes(message.begin(), message.begin() + 50));
    EXPECT_FALSE(live.Push(SimMessages::KeepAlive()));
    EXPECT_TRUE(live.WaitForNoReceiver(kWaitMs));
}

TEST_F(SimStream, NewConnectionReplacesTheReceiver)
{
    SimTestClient first(unit.Address(), live.Port());
    ASSERT_TRUE(live.WaitForConnections(1, kWaitMs));
    SimTestClient second(unit.Address(), live.Port());
    ASSERT_TRUE(live.WaitForConnections(2, kWaitMs));
    // The older client is closed by the unit once the newer connection is counted.
    EXPECT_TRUE(first.ClosedByPeer(kWaitMs));
    ASSERT_TRUE(live.Push(SimMessages::KeepAlive()));
    EXPECT_EQ(second.Read(4, kWaitMs), SimMessages::KeepAlive());
}

TEST_F(SimStream, ReceiverLeavingIsNoticedAndItsBytesCounted)
{
    {
        SimTestClient client(unit.Address(), live.Port());
        ASSERT_TRUE(live.WaitForReceiver(kWaitMs));
        ASSERT_TRUE(client.Send(Bytes { 1, 2, 3 }));
    }
    // Leaving the block destroys the client and closes it; the three bytes it sent are still
    // counted afterwards.
    EXPECT_TRUE(live.WaitForNoReceiver(kWaitMs));
    EXPECT_EQ(live.BytesReceived(), 3u);
}

TEST_F(SimStream, CloseAtAcceptCountsTheConnection)
{
    // The unit accepts the connection and closes it at once, so the connection is counted but no
    // receiver is kept.
    live.SetCloseAtAccept(true);
    SimTestClient client(unit.Address(), live.Port());
    EXPECT_TRUE(client.ClosedByPeer(kWaitMs));
    EXPECT_EQ(live.Connections(), 1);
    EXPECT_FALSE(live.HasReceiver());
}

TEST_F(SimStream, KilledAndRestartedOnTheSameAddress)
{
    SimTestClient client(unit.Address(), live.Port());
    ASSERT_TRUE(live.WaitForReceiver(kWaitMs));
    unit.Stop();
    EXPECT_TRUE(client.ClosedByPeer(kWaitMs));
    // While the unit is stopped nothing listens, so this connection is refused.
    SimTestClient refused(unit.Address(), live.Port());
    EXPECT_FALSE(refused.Connected());

    ASSERT_TRUE(unit.Start());
    SimTestClient again(unit.Address(), live.Port());
    ASSERT_TRUE(live.WaitForReceiver(kWaitMs));
    // The count carries over the restart: one connection before it and one after.
    EXPECT_EQ(live.Connections(), 2);
    ASSERT_TRUE(live.Push(SimMessages::KeepAlive()));
    EXPECT_EQ(again.Read(4, kWaitMs), SimMessages::KeepAlive());
}

TEST_F(SimStream, LargeMessageArrivesWhole)
{
    SimTestClient client(unit.Address(), unit.Plate().Port());
    ASSERT_TRUE(unit.Plate().WaitForReceiver(kWaitMs));
    Bytes body(SimMessages::kMaxSize);
    // i * 31 wrapped to a byte changes from byte to byte, so a lost or shifted block shows up in
    // the comparison.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<uint8_t>(i * 31);
    const Bytes message = SimMessages::Message(kMsgPlateRead, body);
    // Push runs on another thread while this one reads, so the client drains the kMaxSize message
    // while Push is still writing it.
    auto pushed = std::async(std::launch::async, [&] { return unit.Plate().Push(message); });
    EXPECT_EQ(client.Read(message.size(), kWaitMs), message);
    EXPECT_TRUE(pushed.get());
}

} // namespace
