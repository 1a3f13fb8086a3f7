/*
 * Tests that a UnitSimStreamer sends framed messages to a receiver on a unit's live and plate
 * ports. Each test connects a SimTestClient to the port before it starts the streamer. It then
 * reads messages framed as a 4-byte type, followed by a 4-byte size and that many body bytes for
 * every type except keep-alives. ReadTypes gathers the kinds seen and checks each message. The
 * last test only checks that stopping closes the connection while the client reads nothing.
 */
#include "sim/UnitSimStreamer.h"
#include "sim/SimByteWriter.h"
#include "sim/SimStreamMessages.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Bounds each read and wait, so a missing message fails the test instead of hanging it.
constexpr int kWaitMs = 5000;

struct Message {
    int32_t type = 0;
    Bytes body;
};

// A short type read, such as on timeout or a closed connection, gives type 0 and an empty body. A
// short size read keeps the type but leaves the body empty.
Message ReadMessage(SimTestClient& client)
{
    const Bytes type = client.Read(4, kWaitMs);
    if (type.size() != 4)
        return {};
    Message message { SimReadI32(type, 0), {} };
    if (message.type == kMsgKeepAlive)
        return message;
    const Bytes size = client.Read(4, kWaitMs);
    if (size.size() == 4)
        message.body = client.Read(static_cast<std::size_t>(SimReadI32(size, 0)), kWaitMs);
    return message;
}

// Reads messages until wanted kinds were seen (at most 50), checking each.
std::set<int32_t> ReadTypes(SimTestClient& client, std::size_t wanted, const std::function<void(const Message&)>& check)
{
    std::set<int32_t> types;
    // The 50-message cap ends the loop when a kind never arrives, leaving it out of the returned
    // set so that the test's comparison fails.
    for (int i = 0; i < 50 && types.size() < wanted; ++i) {
        const Message message = ReadMessage(client);
        types.insert(message.type);
        check(message);
    }
    return types;
}

class UnitSimStreams : public testing::Test {
protected:
    // Small 64×48 frames at 100 per second keep live messages small and make every kind appear
    // quickly.
    UnitSimStreams()
    {
        options.width = 64;
        options.height = 48;
        options.fps = 100;
        options.platesPerSecond = 100;
    }

    // A receiver on the port, connected before the streamer starts.
    std::unique_ptr<SimTestClient> StartReceiving(SimStreamPort& port)
    {
        auto client = std::make_unique<SimTestClient>(unit.Address(), port.Port());
        // Returns null when no receiver reached the port within kWaitMs. The caller's ASSERT_TRUE
        // then fails the test.
        if (!port.WaitForReceiver(kWaitMs))
            return nullptr;
        // The streamer is built here, so a test may still change options before calling this, as
        // the stall test does.
        streamer = std::make_unique<UnitSimStreamer>(unit, options, settings);
        streamer->Start();
        return client;
    }

    SimUnit unit { 3 };
    UnitSimOptions options;
    UnitSimStreamer::Settings settings { 20, 2 };
    std::unique_ptr<UnitSimStreamer> streamer;
};

TEST_F(UnitSimStreams, LiveStreamCarriesFramesOfTwoPicturesAndKeepAlives)
{
    const auto client = StartReceiving(unit.Live());
    ASSERT_TRUE(client);
    const auto types = ReadTypes(*client, 2, [](const Message& message) {
        ASSERT_TRUE(message.type == kMsgKeepAlive || message.type == kMsgLiveFrame) << message.type;
        if (message.type != kMsgLiveFrame)
            return;
        const Bytes& body = message.body;
        // The body holds int32 values 1, 64 and 48 at offsets 0, 4 and 8. It has a length l1 at 28
        // with l1 bytes from 32, then a length l2 at 56+l1 with l2 bytes from 60+l1. So l1=1000
        // and l2=500 require exactly 1560 bytes.
        ASSERT_GE(body.size(), 60u);
        EXPECT_EQ(SimReadI32(body, 0), 1);
        EXPECT_EQ(SimReadI32(body, 4), 64);
        EXPECT_EQ(SimReadI32(body, 8), 48);
        const auto l1 = static_cast<std::size_t>(SimReadI32(body, 28));
        // Above 2, bytes 32 and 33 fall inside the first block.
        ASSERT_GT(l1, 2u);
        EXPECT_EQ(body[32], 0xFF);
        EXPECT_EQ(body[33], 0xD8);
        const auto l2 = static_cast<std::size_t>(SimReadI32(body, 56 + l1));
        EXPECT_EQ(body.size(), 60 + l1 + l2);
    });
    EXPECT_EQ(types, (std::set<int32_t> { kMsgKeepAlive, kMsgLiveFrame }));
}

TEST_F(UnitSimStreams, PlateStreamCarriesEveryKind)
{
    const auto client = StartReceiving(unit.Plate());
    ASSERT_TRUE(client);
    // Kinds other than the two named have no minimum body size.
    const auto types = ReadTypes(*client, 4, [](const Message& message) {
        const std::size_t minimum = message.type == kMsgCharHeightReport ? 1268u
            : message.type == kMsgPlateRead                              ? 2524u + 20u
                                                                         : 0u;
        EXPECT_GE(message.body.size(), minimum) << message.type;
    });
    EXPECT_EQ(types, (std::set<int32_t> { kMsgKeepAlive, kMsgPlateRead, kMsgCharHeightReport, kMsgTrackingData }));
}

TEST_F(UnitSimStreams, StopsWhileAReceiverStalls)
{
    // Large frames make each live message big, and the client never reads. Stop must still return
    // and close the connection while sending is held up.
    options.width = 1024;
    options.height = 1024;
    const auto client = StartReceiving(unit.Live());
    ASSERT_TRUE(client);
    unit.Stop();
    streamer->Stop();
    EXPECT_TRUE(client->ClosedByPeer(kWaitMs));
}

} // namespace
