/*
 * Tests ZqvSocket over plain loopback TCP. It covers an unopened or reopened object, blocking and
 * timed connects, zero-length, short and large transfers, and per-receive time-outs against
 * whole-receive deadlines. It also covers sends to a closed peer without SIGPIPE, Shutdown from
 * another thread waking a blocked owner, and the IsPeerClosed probe. The SocketTest fixture
 * connects in SetUp and hands the accepted end to each test as peer. The parameterised suites run
 * one body for each connect kind or each blocked operation.
 */
#include "foundation/ZqvSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/foundation/LoopbackPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::vector<uint8_t> Pattern(std::size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

// A socket connected to a listener of its own, with the accepted end as the test's peer.
class SocketTest : public ::testing::Test {
protected:
    // SocketShortProbeTest passes 200 ms so that probing a silent peer ends quickly.
    explicit SocketTest(int32_t peerClosedWaitMs = ZqvSocket::kProgramPeerClosedWaitMs)
        : socket(peerClosedWaitMs)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(socket.create());
        ASSERT_TRUE(socket.connectex(listener.Address(), listener.Port(), 2000));
        peer = listener.Accept();
        ASSERT_TRUE(peer.IsValid());
    }

    LoopbackListener listener;
    ZqvSocket socket;
    ScopedFd peer;
};

TEST(SocketLifecycle, NeverOpenedObjectFailsEveryOperationAndClosesHarmlessly)
{
    LoopbackListener listener;
    ZqvSocket socket;
    socket.close();
    socket.close();
    EXPECT_FALSE(socket.IsValid());
    uint8_t byte = 0;
    EXPECT_EQ(socket.connect(listener.Address(), listener.Port()), 0);
    EXPECT_FALSE(socket.connectex(listener.Address(), listener.Port(), 100));
    EXPECT_FALSE(socket.sendex(&byte, 1));
    EXPECT_FALSE(socket.recvex(&byte, 1, 100));
    EXPECT_FALSE(socket.IsPeerClosed());
    // No connection reached the listener, so the failed connects on the unopened object never
    // touched the network.
    EXPECT_FALSE(listener.Accept(0).IsValid());
}

TEST(SocketLifecycle, CloseThenCreateGivesAFreshConnection)
{
    LoopbackListener listener;
    ZqvSocket socket;
    // Two rounds show that close leaves the object ready for create and a new connection on the
    // same listener.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(socket.create());
        ASSERT_TRUE(socket.connectex(listener.Address(), listener.Port(), 2000));
        ScopedFd peer = listener.Accept();
        const uint8_t sent = static_cast<uint8_t>('a' + round);
        uint8_t received = 0;
        ASSERT_TRUE(socket.sendex(&sent, 1));
        ASSERT_TRUE(ReadAll(peer.Get(), &received, 1));
        EXPECT_EQ(received, sent);
        socket.close();
        EXPECT_FALSE(socket.IsValid());
    }
}

struct ConnectCase {
    const char* name;
    std::function<bool(ZqvSocket&, uint32_t, uint16_t)> connect;
    friend std::ostream& operator<<(std::ostream& out, const ConnectCase& c) { return out << c.name; }
};

class SocketConnect : public ::testing::TestWithParam<ConnectCase> {
protected:
    bool Connect(uint32_t ip, uint16_t port) { return GetParam().connect(socket, ip, port); }

    ZqvSocket socket;
};

TEST_P(SocketConnect, ReachesListenerInBlockingMode)
{
    LoopbackListener listener("127.0.3.1");
    ASSERT_TRUE(socket.create());
    ASSERT_TRUE(Connect(listener.Address(), listener.Port()));
    ScopedFd peer = listener.Accept();
    ASSERT_TRUE(peer.IsValid());
    // A silent peer must make the receive wait for its time-out, which a non-blocking socket would not.
    uint8_t byte = 0;
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(socket.recvex(&byte, 1, 150));
    EXPECT_GE(Clock::now() - start, 100ms);
}

TEST_P(SocketConnect, RefusedPortFails)
{
    // Bound but not listening, so a connection to this port is refused.
    const LoopbackListener notListening("127.0.3.2", -1);
    ASSERT_TRUE(socket.create());
    EXPECT_FALSE(Connect(notListening.Address(), notListening.Port()));
}

TEST_P(SocketConnect, ShutdownFromAnotherThreadEndsAnUnansweredAttempt)
{
    // The attempt stays unanswered, so only Shutdown can end it well before the timed kind's 30 s.
    const FullBacklogListener unanswered;
    ASSERT_TRUE(socket.create());
    std::jthread waker([this] {
        std::this_thread::sleep_for(100ms);
        socket.Shutdown();
    });
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(Connect(unanswered.Address(), unanswered.Port()));
    // Far below the 30 s limit, so passing shows Shutdown, not a time-out, ended the attempt.
    EXPECT_LT(Clock::now() - start, 20s);
}

TEST_P(SocketConnect, ShutdownBeforeTheAttemptMakesItFail)
{
    LoopbackListener listener("127.0.3.3");
    ASSERT_TRUE(socket.create());
    socket.Shutdown();
    EXPECT_FALSE(Connect(listener.Address(), listener.Port()));
    // After a failed attempt, close and create give a fresh socket that connects normally.
    socket.close();
    ASSERT_TRUE(socket.create());
    EXPECT_TRUE(Connect(listener.Address(), listener.Port()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SocketConnect,
    ::testing::Values(
        ConnectCase { "Blocking", [](ZqvSocket& s, uint32_t ip, uint16_t port) { return s.connect(ip, port) == 1; } },
        ConnectCase { "Timed", [](ZqvSocket& s, uint32_t ip, uint16_t port) { return s.connectex(ip, port, 30000); } }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SocketConnectTimeout, UnansweredAttemptFailsAfterTheTimeout)
{
    const FullBacklogListener unanswered;
    ZqvSocket socket;
    ASSERT_TRUE(socket.create());
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(socket.connectex(unanswered.Address(), unanswered.Port(), 300));
    const Clock::duration elapsed = Clock::now() - start;
    // Allows 10 ms of timer slack below the 300 ms time-out; the upper bound catches a wait that
    // ignores it.
    EXPECT_GE(elapsed, 290ms);
    EXPECT_LT(elapsed, 10s);
}

TEST_F(SocketTest, ZeroLengthTransfersSucceedWithoutTouchingTheWire)
{
    uint8_t byte = 0xEE;
    // Zero-length sends and receives succeed at once, whether or not a time-out is given.
    EXPECT_TRUE(socket.sendex(&byte, 0));
    EXPECT_TRUE(socket.sendex(&byte, 0, 500));
    EXPECT_TRUE(socket.recvex(&byte, 0, 500));
    EXPECT_EQ(byte, 0xEE);
    socket.close();
    EXPECT_FALSE(ReadAll(peer.Get(), &byte, 1)); // end of stream, not a byte
}

TEST_F(SocketTest, PeerClosingEarlyFailsTheReceiveAndKeepsWhatArrived)
{
    ASSERT_TRUE(SendAll(peer.Get(), "abc", 3));
    peer.Reset();
    std::vector<uint8_t> buffer(8, 0xEE);
    // The three bytes sent before the close are kept, and the untouched tail keeps its 0xEE fill.
    EXPECT_FALSE(socket.recvex(buffer.data(), 8, 2000));
    EXPECT_EQ(buffer, (std::vector<uint8_t> { 'a', 'b', 'c', 0xEE, 0xEE, 0xEE, 0xEE, 0xEE }));
}

TEST_F(SocketTest, ReceiveTimeoutLimitsEachReceiveNotTheWholeTransfer)
{
    // Four pieces 100 ms apart take longer than the 250 ms time-out in total, but no single wait does.
    std::jthread trickle([this] {
        for (const char* piece : { "ab", "cd", "ef", "gh" }) {
            std::this_thread::sleep_for(100ms);
            SendAll(peer.Get(), piece, 2);
        }
    });
    uint8_t buffer[8] = {};
    // This overload's time-out applies to each wait, so a transfer of about 400 ms in all
    // succeeds.
    ASSERT_TRUE(socket.recvex(buffer, 8, 250));
    EXPECT_EQ(std::string(buffer, buffer + 8), "abcdefgh");
    trickle.join();
    // All data has been read, so a further receive waits its 100 ms and fails.
    EXPECT_FALSE(socket.recvex(buffer, 1, 100));
}

TEST_F(SocketTest, DeadlineLimitsTheWholeReceive)
{
    // Four pieces 100 ms apart: each comes well within 250 ms, the last three not within 250 ms together.
    std::jthread trickle([this] {
        for (const char* piece : { "ab", "cd", "ef", "gh" }) {
            std::this_thread::sleep_for(100ms);
            SendAll(peer.Get(), piece, 2);
        }
    });
    uint8_t buffer[8] = {};
    // The time_point overload sets one deadline for the whole receive.
    ASSERT_TRUE(socket.recvex(buffer, 2, std::chrono::steady_clock::now() + 5000ms));
    EXPECT_EQ(std::string(buffer, buffer + 2), "ab");
    // The rest arrives at about 200, 300 and 400 ms from the start. This call starts near 100 ms
    // with a deadline near 350 ms, so the last piece misses it.
    EXPECT_FALSE(socket.recvex(buffer, 6, std::chrono::steady_clock::now() + 250ms));
    trickle.join();
    // The last piece is then queued unread, yet a deadline already past fails the call.
    EXPECT_FALSE(socket.recvex(buffer, 1, std::chrono::steady_clock::now() - 1ms));
}

TEST_F(SocketTest, LargeTransfersArriveWholeInBothDirections)
{
    // 8 MiB is far more than the socket buffers hold, so sendex must keep sending while the reader
    // thread drains the other end.
    const std::vector<uint8_t> outgoing = Pattern(8u << 20);
    std::vector<uint8_t> atPeer(outgoing.size());
    std::jthread reader([&] { EXPECT_TRUE(ReadAll(peer.Get(), atPeer.data(), atPeer.size())); });
    ASSERT_TRUE(socket.sendex(outgoing.data(), static_cast<int32_t>(outgoing.size()), 10000));
    reader.join();
    EXPECT_TRUE(atPeer == outgoing);

    std::vector<uint8_t> incoming(outgoing.size());
    std::jthread writer([&] { EXPECT_TRUE(SendAll(peer.Get(), outgoing.data(), outgoing.size())); });
    ASSERT_TRUE(socket.recvex(incoming.data(), static_cast<int32_t>(incoming.size()), 10000));
    EXPECT_TRUE(incoming == outgoing);
}

TEST_F(SocketTest, SendingToAClosedPeerFailsWithoutSigpipe)
{
    // SIGPIPE's default action ends the process, so this test only survives if no send raises it.
    // The first bytes draw a reset from the closed peer; the sends after it meet a broken pipe.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    peer.Reset();
    const std::vector<uint8_t> data = Pattern(4u << 20);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_FALSE(socket.sendex(data.data(), static_cast<int32_t>(data.size()), 10000));
    std::signal(SIGPIPE, previous);
}

struct BlockedCase {
    const char* name;
    std::function<bool(ZqvSocket&)> operation;
    bool resultAfterShutdown;
    friend std::ostream& operator<<(std::ostream& out, const BlockedCase& c) { return out << c.name; }
};

class SocketShutdown : public SocketTest, public ::testing::WithParamInterface<BlockedCase> { };

TEST_P(SocketShutdown, WakesTheOwnerBlockedOnASilentPeer)
{
    std::jthread waker([this] {
        std::this_thread::sleep_for(100ms);
        socket.Shutdown();
    });
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(GetParam().operation(socket), GetParam().resultAfterShutdown);
    EXPECT_LT(Clock::now() - start, 20s);
}

INSTANTIATE_TEST_SUITE_P(Operations, SocketShutdown,
    ::testing::Values(BlockedCase { "Receive",
                          [](ZqvSocket& s) {
                              uint8_t buffer[4];
                              return s.recvex(buffer, 4, 30000);
                          },
                          false },
        // The peer reads nothing, so the send fills both buffers and blocks.
        BlockedCase { "Send",
            [](ZqvSocket& s) {
                const std::vector<uint8_t> data(64u << 20);
                return s.sendex(data.data(), static_cast<int32_t>(data.size()), 30000);
            },
            false },
        BlockedCase { "PeerClosedWait", [](ZqvSocket& s) { return s.IsPeerClosed(); }, true }),
    [](const auto& param) { return std::string(param.param.name); });

class SocketShortProbeTest : public SocketTest {
protected:
    SocketShortProbeTest()
        : SocketTest(200)
    {
    }
};

TEST_F(SocketTest, PeerClosedProbeSeesAClosedPeerAtOnce)
{
    peer.Reset();
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(socket.IsPeerClosed());
    EXPECT_LT(Clock::now() - start, 5s); // well inside the 10 s probe
}

TEST_F(SocketShortProbeTest, PeerClosedProbeTakesASilentPeerAsStillThere)
{
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(socket.IsPeerClosed());
    // Allows 10 ms of slack below the 200 ms probe wait that the fixture set.
    EXPECT_GE(Clock::now() - start, 190ms);
}

TEST_F(SocketShortProbeTest, PeerClosedProbeConsumesExactlyOneByte)
{
    // The probe takes 'x', so 'y' must still be there for the next receive.
    ASSERT_TRUE(SendAll(peer.Get(), "xy", 2));
    EXPECT_FALSE(socket.IsPeerClosed());
    uint8_t next = 0;
    ASSERT_TRUE(socket.recvex(&next, 1, 1000));
    EXPECT_EQ(next, 'y');
}

} // namespace
