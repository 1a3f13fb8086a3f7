/*
 * Tests the discovery protocol at three levels: the fixed-size datagram builders and the reply
 * parser byte by byte, DiscoveryList's removal of repeat rows, and the UDP path on loopback
 * addresses with SimDiscoveryResponder. BroadcastDiscoveryRequest sends one request per interface
 * to each destination. ZqvUDPRecvIPAddr listens on the console port and hands valid replies and
 * bind failures to the Reporter callbacks from Console. Console stores them under a mutex and
 * wakes tests waiting on its condition variable. Receivers must be opened and started before
 * requests go out, or replies are lost.
 */
#include "administration/discovery/DiscoveryDatagrams.h"
#include "administration/discovery/DiscoveryList.h"
#include "administration/discovery/DiscoveryNetwork.h"
#include "administration/discovery/ZqvUDPRecvIPAddr.h"
#include "sim/SimDiscoveryResponder.h"
#include "tests/administration/discovery/LoopbackEndpoints.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Formatted as row text, each byte drops leading zeros, so this MAC reads "0-50-C2-E-41-61" (0x00
// → "0", 0x0E → "E").
const uint8_t kMac[6] = { 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 };

using LoopbackEndpoints::Dotted;
using LoopbackEndpoints::Net;

uint32_t LoopbackBase()
{
    return LoopbackEndpoints::Base();
}

// The receiver of one test on the console's loopback address, collecting what it hands over.
class Console {
public:
    explicit Console(uint32_t address)
        : m_endpoints(LoopbackEndpoints::Console(address))
    {
    }

    Discovery::Endpoints& Endpoints() { return m_endpoints; }
    uint16_t Port() const { return m_endpoints.bindPort; }

    // Returns the reply callback and the bind-failure callback. Both take the mutex and notify, so
    // WaitFor and WaitBindFailed on the test thread wake as soon as the receiver reports.
    ZqvUDPRecvIPAddr::Reporter Reporter()
    {
        return { [this](const Discovery::Datagram& reply) {
                    const std::lock_guard lock(m_mutex);
                    m_replies.push_back(reply);
                    m_changed.notify_all();
                },
            [this] {
                const std::lock_guard lock(m_mutex);
                m_bindFailed = true;
                m_changed.notify_all();
            } };
    }

    // The replies once n have come (or what came within the wait).
    std::vector<Discovery::Datagram> WaitFor(std::size_t n, std::chrono::milliseconds wait = 5s)
    {
        std::unique_lock lock(m_mutex);
        // wait_for with a predicate also returns on timeout, so the result may hold fewer than n
        // replies. Callers check the size.
        m_changed.wait_for(lock, wait, [&] { return m_replies.size() >= n; });
        return m_replies;
    }
    bool WaitBindFailed()
    {
        std::unique_lock lock(m_mutex);
        // Gives the predicate's value, which is false if no bind failure came within 5 s.
        return m_changed.wait_for(lock, 5s, [&] { return m_bindFailed; });
    }

private:
    Discovery::Endpoints m_endpoints;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Discovery::Datagram> m_replies;
    bool m_bindFailed = false;
};

// A request is 255 bytes, with the code in the first two bytes low byte first and the sender's
// address at offsets 6–9 in dotted order. 0x7F010203 lands there as 127, 1, 2, 3. A reset datagram
// has 57 in byte 0 and the MAC at offsets 4 and 10.
TEST(DiscoveryDatagrams, RequestAndResetIpBytes)
{
    const Discovery::Datagram request = Discovery::BuildRequest(Net(0x7F010203));
    std::vector<uint8_t> expected(255, 0);
    expected[0] = 0xD8; // 2008
    expected[1] = 0x07;
    expected[6] = 127;
    expected[7] = 1;
    expected[8] = 2;
    expected[9] = 3;
    EXPECT_EQ(std::vector<uint8_t>(request.begin(), request.end()), expected);

    const Discovery::Datagram reset = Discovery::BuildResetIp(kMac);
    expected.assign(255, 0);
    expected[0] = 57;
    for (std::size_t i = 0; i < 6; ++i)
        expected[4 + i] = expected[10 + i] = kMac[i];
    EXPECT_EQ(std::vector<uint8_t>(reset.begin(), reset.end()), expected);
}

// A reply carries the reply code in bytes 0–1, the MAC at 4, the address at 74 and the mask at 78.
// Parsing requires exactly 255 bytes and that code, so one byte more or less, or a request's code,
// yields nothing.
TEST(DiscoveryDatagrams, OnlyExactRepliesAreRead)
{
    std::vector<uint8_t> reply(255, 0);
    reply[0] = 0xD9; // 2009
    reply[1] = 0x07;
    std::copy(kMac, kMac + 6, reply.begin() + 4);
    const uint8_t address[4] = { 10, 1, 2, 3 }, mask[4] = { 255, 255, 0, 0 };
    std::copy(address, address + 4, reply.begin() + 10 + 64);
    std::copy(mask, mask + 4, reply.begin() + 10 + 68);
    const auto parsed = Discovery::ParseReply(reply);
    ASSERT_TRUE(parsed);
    const Discovery::Row row = Discovery::RowOf(*parsed);
    EXPECT_EQ(row.mac, "0-50-C2-E-41-61");
    EXPECT_EQ(row.address, "10.1.2.3");
    EXPECT_EQ(row.mask, "255.255.0.0");

    std::vector<uint8_t> shorter(reply.begin(), reply.end() - 1);
    std::vector<uint8_t> longer = reply;
    longer.push_back(0);
    std::vector<uint8_t> request = reply;
    request[0] = 0xD8;
    for (const auto& bad : { shorter, longer, request })
        EXPECT_FALSE(Discovery::ParseReply(bad)) << bad.size();
}

// Add returns true only when it adds a row. The same MAC differing only in letter case adds
// nothing, while a different address for the same MAC adds a row.
TEST(DiscoveryList, KeepsOneRowPerUnitIgnoringCase)
{
    DiscoveryList list;
    EXPECT_TRUE(list.Add({ "0-50-C2-E-41-61", "10.0.0.5", "255.0.0.0" }));
    EXPECT_FALSE(list.Add({ "0-50-c2-e-41-61", "10.0.0.5", "255.0.0.0" }));
    EXPECT_TRUE(list.Add({ "0-50-C2-E-41-61", "10.0.0.6", "255.0.0.0" })) << "a changed address is a new row";
    EXPECT_EQ(list.Rows().size(), 2u);
}

// Each unit answers twice, so four replies arrive, but the list keeps two rows. unitA must have
// received exactly one request, equal byte for byte to a request built for the console's address.
TEST(Discovery, TwoUnitsAnsweringTwiceOnLoopback)
{
    const uint32_t base = LoopbackBase();
    Console console(base);
    SimDiscoverySettings first;
    first.replyPort = console.Port();
    first.copies = 2;
    SimDiscoverySettings second = first;
    second.mac[5] = 0x62;
    second.address = "192.168.1.21";
    SimDiscoveryResponder unitA(Dotted(base + 1), 0, first);
    SimDiscoveryResponder unitB(Dotted(base + 2), unitA.Port(), second);

    ZqvUDPRecvIPAddr receiver(console.Reporter(), console.Endpoints());
    ASSERT_TRUE(receiver.Open());
    ASSERT_TRUE(receiver.Start());
    Discovery::Endpoints endpoints = console.Endpoints();
    endpoints.destinations = { unitA.AddressNetworkOrder(), unitB.AddressNetworkOrder() };
    endpoints.port = unitA.Port();
    ASSERT_TRUE(Discovery::BroadcastDiscoveryRequest(endpoints));

    const auto replies = console.WaitFor(4);
    ASSERT_EQ(replies.size(), 4u);
    DiscoveryList list;
    for (const auto& reply : replies)
        list.Add(Discovery::RowOf(*Discovery::ParseReply(reply)));
    ASSERT_EQ(list.Rows().size(), 2u);
    std::vector<std::string> macs { list.Rows()[0].mac, list.Rows()[1].mac };
    std::sort(macs.begin(), macs.end());
    EXPECT_EQ(macs, (std::vector<std::string> { "0-50-C2-E-41-61", "0-50-C2-E-41-62" }));
    EXPECT_EQ(list.Rows()[0].mask, "255.255.255.0");

    const auto received = unitA.Received();
    ASSERT_EQ(received.size(), 1u);
    const Discovery::Datagram request = Discovery::BuildRequest(Net(base));
    EXPECT_EQ(received[0], std::vector<uint8_t>(request.begin(), request.end()));
}

// copies is 0 so the unit stays silent and only counts requests. Two interfaces give two requests.
// After sorting, copying bytes 6–9 across shows they differ in nothing else.
TEST(Discovery, OneRequestPerInterface)
{
    const uint32_t base = LoopbackBase();
    SimDiscoverySettings settings;
    settings.copies = 0;
    SimDiscoveryResponder unit(Dotted(base + 1), 0, settings);
    Discovery::Endpoints endpoints;
    endpoints.interfaces = { { "one", Net(base), 0 }, { "two", Net(base + 5), 0 } };
    endpoints.destinations = { unit.AddressNetworkOrder() };
    endpoints.port = unit.Port();
    ASSERT_TRUE(Discovery::BroadcastDiscoveryRequest(endpoints));
    for (int i = 0; i < 200 && unit.Received().size() < 2; ++i)
        std::this_thread::sleep_for(10ms);
    auto received = unit.Received();
    ASSERT_EQ(received.size(), 2u);
    std::sort(received.begin(), received.end());
    for (std::size_t i = 6; i < 10; ++i)
        received[1][i] = received[0][i];
    EXPECT_EQ(received[0], received[1]) << "the two requests differ only in the address at offset 6";

    endpoints.interfaces.clear();
    EXPECT_FALSE(Discovery::BroadcastDiscoveryRequest(endpoints)) << "no interface: nothing sent";
}

// The responder pads each reply to 254, 256 or 4000 bytes, and the receiver must report none of
// them. Then a correctly sized request and a bare reply are sent directly. WaitFor(2, 1s) gives
// any wrongly accepted datagram time to show up.
TEST(Discovery, ReceiverDropsOtherLengthsAndCodes)
{
    const uint32_t base = LoopbackBase();
    Console console(base);
    ZqvUDPRecvIPAddr receiver(console.Reporter(), console.Endpoints());
    ASSERT_TRUE(receiver.Open());
    ASSERT_TRUE(receiver.Start());

    for (const std::size_t length : { 254u, 256u, 4000u }) {
        SimDiscoverySettings settings;
        settings.replyPort = console.Port();
        settings.copies = 0;
        settings.extraReplyLength = length;
        SimDiscoveryResponder unit(Dotted(base + 1), 0, settings);
        Discovery::Endpoints endpoints = console.Endpoints();
        endpoints.destinations = { unit.AddressNetworkOrder() };
        endpoints.port = unit.Port();
        ASSERT_TRUE(Discovery::BroadcastDiscoveryRequest(endpoints));
        for (int i = 0; i < 200 && unit.Received().empty(); ++i)
            std::this_thread::sleep_for(10ms);
    }
    Discovery::UdpSocket sender;
    ASSERT_TRUE(sender.Bind(Net(base + 1), 0));
    const Discovery::Datagram request = Discovery::BuildRequest(Net(base));
    ASSERT_TRUE(sender.SendTo(request, Net(base), console.Port())) << "255 bytes with the code 2008";
    Discovery::Datagram reply {};
    reply[0] = 0xD9;
    reply[1] = 0x07;
    ASSERT_TRUE(sender.SendTo(reply, Net(base), console.Port()));
    const auto replies = console.WaitFor(2, 1s);
    ASSERT_EQ(replies.size(), 1u) << "only the last datagram is a reply";
    EXPECT_EQ(replies[0], reply);
}

// "0-50-C2-E-41-6" still parses as six parts, so it is sent though no unit has that MAC. Five
// parts give NoMac and send nothing. The matching MAC resets the unit once and moves it to
// kResetAddress, and its second received datagram is the reset built from kMac.
TEST(Discovery, ResetIpNamesTheUnitTwice)
{
    const uint32_t base = LoopbackBase();
    SimDiscoveryResponder unit(Dotted(base + 1), 0, {});
    Discovery::Endpoints endpoints;
    endpoints.interfaces = { { "test", Net(base), 0 } };
    endpoints.destinations = { unit.AddressNetworkOrder() };
    endpoints.port = unit.Port();

    EXPECT_EQ(Discovery::ResetIp("0-50-C2-E-41-6", endpoints), Discovery::ResetIpResult::Sent)
        << "another unit's MAC address";
    EXPECT_EQ(Discovery::ResetIp("0-50-C2-E-41", endpoints), Discovery::ResetIpResult::NoMac);
    EXPECT_EQ(Discovery::ResetIp("0-50-C2-E-41-61", endpoints), Discovery::ResetIpResult::Sent);
    for (int i = 0; i < 200 && unit.Resets() == 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(unit.Resets(), 1);
    EXPECT_EQ(unit.CurrentAddress(), SimDiscoveryResponder::kResetAddress);
    const auto received = unit.Received();
    ASSERT_EQ(received.size(), 2u) << "the unparsable text sent nothing";
    const Discovery::Datagram expected = Discovery::BuildResetIp(kMac);
    EXPECT_EQ(received[1], std::vector<uint8_t>(expected.begin(), expected.end()));
}

// Stop(100) runs on another thread, and the 10 s bound proves the blocking receive notices it.
// Then, with the port held, Open reports failure by its return value. A receiver started without
// Open reports the failure through the callback instead.
TEST(Discovery, ReceiverStopsAndReportsABindFailure)
{
    const uint32_t base = LoopbackBase();
    Console console(base);
    auto receiver = std::make_unique<ZqvUDPRecvIPAddr>(console.Reporter(), console.Endpoints());
    ASSERT_TRUE(receiver->Start());
    auto stopped = std::async(std::launch::async, [&receiver] { receiver->Stop(100); });
    EXPECT_EQ(stopped.wait_for(10s), std::future_status::ready) << "the receive wait sees the stop";
    stopped.get();

    // A socket bound without address reuse keeps the receiver from binding the same port.
    Discovery::UdpSocket holder;
    ASSERT_TRUE(holder.Bind(Net(base), console.Port()));
    ZqvUDPRecvIPAddr blocked(console.Reporter(), console.Endpoints());
    EXPECT_FALSE(blocked.Open());
    ASSERT_TRUE(blocked.Start());
    EXPECT_TRUE(console.WaitBindFailed()) << "a receiver started without Open reports it";
}

} // namespace
