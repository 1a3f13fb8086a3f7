/*
 * Tests the simulated unit, which listens on a TCP control port for each board and answers
 * scripted commands. A request is an 8-byte header, the command and then the parameter as 32-bit
 * values, followed by payload bytes. Each exchange is recorded with its board, header, bytes and
 * any received files, and SimFault settings alter or withhold the reply. SimTestClient sends raw
 * bytes, and the tests read the reply until the unit closes, then wait for the recorded request.
 * Other tests cover separate scripts per board, refusing connections, stop and restart, and
 * loopback address allocation.
 */
#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimTestClient.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Upper bound in milliseconds for reads and waits that are expected to succeed.
constexpr int kWaitMs = 5000;
constexpr int32_t kCommand = 4100;

// The characters of the string as bytes, without a terminator.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Encodes the name with SimByteWriter's Text at the handlers' name block size.
Bytes NameBlock(const std::string& name)
{
    return SimByteWriter().Text(name, SimHandlers::kNameBlock).Take();
}

struct PatternCase {
    std::string name;
    SimHandler handler;
    Bytes request; // header and everything after it
    Bytes reply; // what the unit must answer
    std::vector<SimFile> files;
    friend std::ostream& operator<<(std::ostream& out, const PatternCase& c) { return out << c.name; }
};

// Each reply is what the client reads before the unit closes the connection.
std::vector<PatternCase> PatternCases()
{
    const Bytes payload = Text("abc");
    const Bytes file = { 1, 2, 3, 4, 5 };
    // Counted replies start with a 4-byte little-endian length, so {0xAA, 0xBB} goes out as 2, 0,
    // 0, 0 and then the bytes. NoReplyReadsGivenLength reads 3 bytes despite parameter 77. A
    // profile upload is a sequence of name block, size and content, ended by a block of zeros, and
    // a zero-size file leaves no files recorded at all.
    return {
        { "NoReplyReadsParameterLength", SimHandlers::NoReply(), SimRequestBytes(kCommand, 3, payload), {}, {} },
        { "NoReplyReadsGivenLength", SimHandlers::NoReply(SimPayload::Bytes(3)), SimRequestBytes(kCommand, 77, payload),
            {}, {} },
        { "FixedReply", SimHandlers::FixedReply({ 9, 8, 7, 6 }), SimRequestBytes(kCommand, 0), { 9, 8, 7, 6 }, {} },
        { "CountedReply", SimHandlers::CountedReply({ 0xAA, 0xBB }), SimRequestBytes(kCommand, 3, payload),
            { 2, 0, 0, 0, 0xAA, 0xBB }, {} },
        { "CountedReplyEmpty", SimHandlers::CountedReply({}), SimRequestBytes(kCommand, 0), { 0, 0, 0, 0 }, {} },
        { "TextReply", SimHandlers::TextReply("{}"), SimRequestBytes(kCommand, 4, Text("null")),
            { 2, 0, 0, 0, '{', '}' }, {} },
        { "ReceiveFileParameterSize", SimHandlers::ReceiveFile(SimFileLayout::ParameterSize),
            SimRequestBytes(kCommand, 5, file), {}, { { "", file } } },
        { "ReceiveFileNameBlock", SimHandlers::ReceiveFile(SimFileLayout::NameBlockParameterSize),
            SimByteWriter().Bytes(SimRequestBytes(kCommand, 5, NameBlock("a.bin"))).Bytes(file).Take(), {},
            { { "a.bin", file } } },
        { "ReceiveFileWithAcknowledgement", SimHandlers::ReceiveFile(SimFileLayout::ParameterSize, 1),
            SimRequestBytes(kCommand, 5, file), { 1, 0, 0, 0 }, { { "", file } } },
        { "FlashAcknowledgementZero", SimHandlers::FlashAcknowledgement(0),
            SimRequestBytes(kCmdFlashRecoveryFileSystem, 5, file), { 0, 0, 0, 0 }, { { "", file } } },
        { "ProfileUpload", SimHandlers::ProfileUpload(),
            SimByteWriter()
                .Bytes(SimRequestBytes(kCmdSetQztProfile, 0))
                .Bytes(NameBlock("p.ini"))
                .I32(3)
                .Bytes(payload)
                .Bytes(NameBlock("RawBase.vector"))
                .I32(5)
                .Bytes(file)
                .Zeros(SimHandlers::kNameBlock)
                .Take(),
            {}, { { "p.ini", payload }, { "RawBase.vector", file } } },
        { "ProfileUploadWithAnEmptyFileKeepsNone", SimHandlers::ProfileUpload(),
            SimByteWriter()
                .Bytes(SimRequestBytes(kCmdSetQztProfile, 0))
                .Bytes(NameBlock("p.ini"))
                .I32(3)
                .Bytes(payload)
                .Bytes(NameBlock("RawBase.vector"))
                .I32(0)
                .Zeros(SimHandlers::kNameBlock)
                .Take(),
            {}, {} },
    };
}

// Each test gets a fresh unit, so scripts and records do not carry over.
class SimExchangePattern : public testing::TestWithParam<PatternCase> {
protected:
    SimUnit unit;
};

TEST_P(SimExchangePattern, AnswersAndRecordsTheRequest)
{
    const PatternCase& c = GetParam();
    // The command is taken from the request's first 4 bytes, so cases with their own command ids
    // are scripted under those.
    const int32_t command = SimReadI32(c.request, 0);
    unit.Script(SimBoard::Main, command, c.handler);

    SimTestClient client(unit.Address(), SimUnit::kMainPort);
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send(c.request));
    EXPECT_EQ(client.ReadUntilClosed(kWaitMs), c.reply);

    // Waits for the record before indexing Requests(), since at(0) throws on an empty list.
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    const SimRequest request = unit.Requests().at(0);
    EXPECT_EQ(request.board, SimBoard::Main);
    EXPECT_TRUE(request.hasHeader);
    EXPECT_EQ(request.command, command);
    EXPECT_EQ(request.parameter, SimReadI32(c.request, 4));
    // The recorded bytes are everything after the 8-byte header, including file contents.
    EXPECT_EQ(request.bytes, Bytes(c.request.begin() + 8, c.request.end()));
    ASSERT_EQ(request.files.size(), c.files.size());
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        EXPECT_EQ(request.files[i].name, c.files[i].name);
        EXPECT_EQ(request.files[i].bytes, c.files[i].bytes);
    }
}

// The case names become the test names, so they must be unique valid gtest names.
INSTANTIATE_TEST_SUITE_P(
    Handlers, SimExchangePattern, testing::ValuesIn(PatternCases()), [](const auto& p) { return p.param.name; });

struct FaultCase {
    std::string name;
    SimFault fault;
    Bytes reply; // what the client receives of a counted "hello"
    bool closesAtOnce; // the unit ends the connection without the client closing first
    friend std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }
};

class SimFaults : public testing::TestWithParam<FaultCase> {
protected:
    SimUnit unit;
};

TEST_P(SimFaults, FalsifyTheReply)
{
    const FaultCase& c = GetParam();
    unit.Script(SimBoard::Main, kCommand, SimHandlers::TextReply("hello"), c.fault);

    SimTestClient client(unit.Address(), SimUnit::kMainPort);
    ASSERT_TRUE(client.Send(SimRequestBytes(kCommand, 2, Text("xy"))));
    // For Silence and Linger, the unit keeps the connection open. The test reads exactly the
    // expected bytes and checks that the request is not yet recorded, and the record appears only
    // after the client closes.
    if (c.closesAtOnce) {
        EXPECT_EQ(client.ReadUntilClosed(kWaitMs), c.reply);
    } else {
        EXPECT_EQ(client.Read(c.reply.size(), kWaitMs), c.reply);
        EXPECT_FALSE(client.ClosedByPeer(100));
        EXPECT_FALSE(unit.WaitForRequests(1, 0));
        client.Close();
    }
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    EXPECT_EQ(unit.Requests().at(0).command, kCommand);
}

// Counted reply of hello: length 5 as 4 little-endian bytes, then the text.
const Bytes kHello = { 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o' };

// NegativeLength(-7) sends -7 in two's complement, F9 FF FF FF, with no text. LengthOverCap(16)
// declares 17 but still sends the five bytes, and Drip delivers the full reply piece by piece.
INSTANTIATE_TEST_SUITE_P(CountedReply, SimFaults,
    testing::Values(FaultCase { "None", {}, kHello, true }, FaultCase { "Refuse", SimFault::Refuse(), {}, true },
        FaultCase { "CloseBeforeReply", SimFault::CloseBeforeReply(), {}, true },
        FaultCase { "ShortReply", SimFault::ShortReply(), { 5, 0, 0, 0 }, true },
        FaultCase { "NegativeLength", SimFault::NegativeLength(-7), { 0xF9, 0xFF, 0xFF, 0xFF }, true },
        FaultCase { "LengthOverCap", SimFault::LengthOverCap(16), { 17, 0, 0, 0, 'h', 'e', 'l', 'l', 'o' }, true },
        FaultCase { "Silence", SimFault::Silence(), {}, false },
        FaultCase { "Linger", SimFault::Linger(60000), kHello, false },
        FaultCase { "Drip", SimFault::Drip(1, 2), kHello, true }),
    [](const auto& p) { return p.param.name; });

class SimControl : public testing::Test {
protected:
    // Built with 2, and the tests below address both SimBoard::Main and SimBoard::Second.
    SimUnit unit { 2 };
};

TEST_F(SimControl, BoardsKeepTheirOwnScripts)
{
    EXPECT_EQ(unit.ControlPort(SimBoard::Main), 3000);
    EXPECT_EQ(unit.ControlPort(SimBoard::Second), 3003);
    unit.Script(SimBoard::Main, kCommand, SimHandlers::FixedReply({ 1 }));
    unit.Script(SimBoard::Second, kCommand, SimHandlers::FixedReply({ 2 }));

    // Each board must answer with its own scripted reply for the same command id.
    for (const auto& [board, reply] :
        { std::pair { SimBoard::Main, Bytes { 1 } }, std::pair { SimBoard::Second, Bytes { 2 } } }) {
        SimTestClient client(unit.Address(), unit.ControlPort(board));
        ASSERT_TRUE(client.Send(SimRequestBytes(kCommand, 0)));
        EXPECT_EQ(client.ReadUntilClosed(kWaitMs), reply);
    }
    ASSERT_TRUE(unit.WaitForRequests(2, kWaitMs));
    // Each exchange finishes before the next starts, so the records are in the same board order.
    EXPECT_EQ(unit.Requests()[0].board, SimBoard::Main);
    EXPECT_EQ(unit.Requests()[1].board, SimBoard::Second);
}

TEST_F(SimControl, UnscriptedCommandIsRecordedAndClosed)
{
    SimTestClient client(unit.Address(), SimUnit::kMainPort);
    ASSERT_TRUE(client.Send(SimRequestBytes(9999, 1)));
    // An unscripted command gets no reply and a closed connection, but is still recorded.
    EXPECT_TRUE(client.ReadUntilClosed(kWaitMs).empty());
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    EXPECT_EQ(unit.Requests()[0].command, 9999);
}

TEST_F(SimControl, ConnectionWithoutHeaderIsRecorded)
{
    {
        SimTestClient client(unit.Address(), SimUnit::kMainPort);
        ASSERT_TRUE(client.Send(Bytes { 1, 2, 3 }));
    }
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    EXPECT_FALSE(unit.Requests()[0].hasHeader);
}

TEST_F(SimControl, RefusedBoardHasNoListenerUntilOpenedAgain)
{
    // Refusing removes the board's listener, so connecting fails with ECONNREFUSED while the main
    // board is unaffected.
    unit.SetRefused(SimBoard::Second, true);
    SimTestClient refused(unit.Address(), unit.ControlPort(SimBoard::Second));
    EXPECT_EQ(refused.ConnectError(), ECONNREFUSED);
    SimTestClient main(unit.Address(), SimUnit::kMainPort);
    EXPECT_TRUE(main.Connected());

    unit.SetRefused(SimBoard::Second, false);
    SimTestClient again(unit.Address(), unit.ControlPort(SimBoard::Second));
    EXPECT_TRUE(again.Connected());
}

TEST_F(SimControl, FaultCanBeSwitchedOffAgain)
{
    unit.Script(SimBoard::Main, kCommand, SimHandlers::FixedReply({ 7 }), SimFault::CloseBeforeReply());
    // An empty fault clears the fault but keeps the scripted handler.
    unit.SetFault(SimBoard::Main, kCommand, {});
    SimTestClient client(unit.Address(), SimUnit::kMainPort);
    ASSERT_TRUE(client.Send(SimRequestBytes(kCommand, 0)));
    EXPECT_EQ(client.ReadUntilClosed(kWaitMs), Bytes { 7 });
}

TEST_F(SimControl, WaitForRequestsIsBounded)
{
    // Returns false once 10 ms pass with nothing recorded.
    EXPECT_FALSE(unit.WaitForRequests(1, 10));
}

TEST_F(SimControl, DripSendsAPieceAtATimeAndStopsWhenThePeerCloses)
{
    // Drip(300, 2) sends the 9-byte reply 2 bytes at a time, with 300 ms between pieces as the
    // test's timings show.
    unit.Script(SimBoard::Main, kCommand, SimHandlers::TextReply("hello"), SimFault::Drip(300, 2));
    SimTestClient client(unit.Address(), SimUnit::kMainPort);
    ASSERT_TRUE(client.Send(SimRequestBytes(kCommand, 0)));
    EXPECT_EQ(client.Read(2, kWaitMs), (Bytes { 5, 0 }));
    // The second piece has not arrived 50 ms after the first.
    EXPECT_TRUE(client.Read(2, 50).empty());
    EXPECT_EQ(client.Read(2, kWaitMs), (Bytes { 0, 0 }));
    client.Close();
    // Three pieces were still to come, 900 ms of dripping: the unit ends the connection before that.
    EXPECT_TRUE(unit.WaitForRequests(1, 600));
}

TEST_F(SimControl, StopEndsASilentConnection)
{
    unit.Script(SimBoard::Main, kCommand, SimHandlers::NoReply(), SimFault::Silence());
    SimTestClient client(unit.Address(), SimUnit::kMainPort);
    ASSERT_TRUE(client.Send(SimRequestBytes(kCommand, 0)));
    // Silence keeps the connection open, so the peer has not closed after 50 ms.
    EXPECT_FALSE(client.ClosedByPeer(50));
    unit.Stop();
    // Stop ends connections that are still open, not just the listener.
    EXPECT_TRUE(client.ClosedByPeer(kWaitMs));
    // Start reopens the listener, and a new client connects.
    EXPECT_TRUE(unit.Start());
    SimTestClient again(unit.Address(), SimUnit::kMainPort);
    EXPECT_TRUE(again.Connected());
}

TEST(SimAddress, UnitsGetAddressesOfTheirOwn)
{
    SimUnit first;
    SimUnit second;
    EXPECT_NE(first.Address(), second.Address());
    // Addresses are in 127.x but outside 127.0.x.
    EXPECT_EQ(first.Address().rfind("127.", 0), 0u);
    EXPECT_NE(first.Address().rfind("127.0.", 0), 0u);
}

TEST(SimAddress, FixedAddressMustBeFreeAndLoopback)
{
    SimUnit first;
    // A fixed address already used by another unit throws runtime_error, a non-loopback address
    // throws invalid_argument, and so does the argument -1.
    EXPECT_THROW(SimUnit(first.Address(), 0), std::runtime_error);
    EXPECT_THROW(SimUnit("10.0.0.1", 0), std::invalid_argument);
    EXPECT_THROW(SimUnit(-1), std::invalid_argument);
}

} // namespace
