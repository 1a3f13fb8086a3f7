/*
 * Runs a simulated unit against the client's live-video and plate receivers and checks, through
 * the C API, which pushed bytes become records and when a receiver drops and reopens its
 * connection. It also checks how the record pool behaves while the caller holds records, and how
 * quickly stop and destroy return. Each test starts a receiver, waits for its first event and for
 * its connection on the unit's port, pushes bytes, then reads records back and compares marks
 * written into them. Each stream's event log is compared as a whole sequence, and a drop followed
 * by a reconnect is expected as 0, 1, 0. Parameterised suites cover single messages, every stop
 * state, records given back twice and messages that arrive slowly.
 */
#include "foundation/ZqvLittleEndian.h"
#include "sim/SimByteWriter.h"
#include "tests/client/core/ScratchFolder.h"
#include "tests/client/core/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Marks of the good message pushed after each case. They differ from the marks the cases use (7
// for frames, 1 for packages), so a check can tell the case's record from the good one.
constexpr int32_t kGoodMark = 4242;
constexpr uint8_t kGoodPackageMark = 0x42;

// Picks the receiver under test, together with its port on the unit and its event log.
enum class Stream { Live, Plate };

// One message sent to a receiver, then a good one: whether the first became a record, and whether the
// receiver dropped its connection over it.
struct MessageCase {
    std::string name;
    Stream stream;
    // Called once per run to build the bytes the unit pushes; an empty result means nothing is
    // pushed.
    std::function<Bytes()> bytes;
    bool closeAfter; // the unit closes the connection after these bytes
    // The first message must come out as a record before the good one.
    bool record;
    // The receiver must reconnect; the test then waits for three events and a second connection
    // before pushing the good message.
    bool dropped;
    int32_t kind; // plate records
    int32_t length; // plate records: body length; live records: infrared picture length
    // Lets gtest print a case by its name.
    friend std::ostream& operator<<(std::ostream& out, const MessageCase& c) { return out << c.name; }
};

// Builds a live frame whose infrared length field claims `announced` bytes while only `present`
// bytes follow the picture head. For 100 and 10, the picture would run 90 bytes past the end of
// the body.
Bytes FrameWithInfraredLength(int32_t announced, std::size_t present)
{
    Bytes body = SimMessages::FrameBody({});
    SimWriteI32(body, SimMessages::kInfraredLengthAt, announced);
    body.resize(SimMessages::kPictureHead + present);
    return SimMessages::Message(kMsgLiveFrame, body);
}

Bytes FrameOfSize(std::size_t size)
{
    SimFrame frame;
    // A size below 60 would wrap the unsigned subtraction; LiveSizeAtTheCap expects an infrared
    // length of kMaxSize - 60 from this.
    frame.infrared.bytes.assign(size - 60, 0x11);
    return SimMessages::FrameMessage(frame);
}

// `a` is taken by value, so the caller's bytes stay as they were.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<MessageCase> MessageCases()
{
    using namespace SimMessages;
    // Wraps a SimFrame in a generator that holds its own copy, so each run builds a fresh message
    // from the same frame.
    const auto frame = [](SimFrame f) { return [f] { return FrameMessage(f); }; };
    SimFrame invalid;
    // A frame whose valid flag is zero: expected to be read and discarded without a record, while
    // the connection is kept.
    invalid.valid = 0;
    SimFrame colourOnly;
    // Only a colour picture, so the record is expected with an infrared length of 0.
    colourOnly.colour.bytes = { 1, 2, 3 };
    // Live cases with neither a record nor a drop (keep-alive, valid flag zero, infrared length
    // past the end, size zero) are read and discarded on the same connection. A size over the cap,
    // a negative size, an unknown type, the plate stream's type, a close mid-message and silence
    // each expect a drop. Plate records take their kind from the message type, and a MarkedPackage
    // with the default body is expected at length 1268. PlateTwoMessagesInOneWrite sends a
    // keep-alive and a package in one push, so the receiver must split them.
    return {
        { "LiveFrame", Stream::Live, [] { return MarkedFrame(7); }, false, true, false, 0, 3 },
        { "LiveKeepAlive", Stream::Live, KeepAlive, false, false, false, 0, 0 },
        { "LiveNoInfraredPicture", Stream::Live, frame(colourOnly), false, true, false, 0, 0 },
        { "LiveValidFlagZero", Stream::Live, frame(invalid), false, false, false, 0, 0 },
        { "LiveInfraredLengthPastTheEnd", Stream::Live, [] { return FrameWithInfraredLength(100, 10); }, false, false,
            false, 0, 0 },
        { "LiveSizeZero", Stream::Live, [] { return Head(kMsgLiveFrame, 0); }, false, false, false, 0, 0 },
        { "LiveSizeAtTheCap", Stream::Live, [] { return FrameOfSize(kMaxSize); }, false, true, false, 0,
            kMaxSize - 60 },
        { "LiveSizeOverTheCap", Stream::Live, [] { return Head(kMsgLiveFrame, kMaxSize + 1); }, false, false, true, 0,
            0 },
        { "LiveNegativeSize", Stream::Live, [] { return Head(kMsgLiveFrame, -1); }, false, false, true, 0, 0 },
        { "LiveUnknownType", Stream::Live, [] { return Head(1234, 0); }, false, false, true, 0, 0 },
        { "LivePlateType", Stream::Live, [] { return MarkedPackage(kMsgPlateRead, 1); }, false, false, true, 0, 0 },
        { "LiveClosedMidMessage", Stream::Live, [] { return MarkedFrame(7); }, true, false, true, 0, 0 },
        { "LiveSilence", Stream::Live, [] { return Bytes {}; }, false, false, true, 0, 0 },
        { "PlateRead", Stream::Plate, [] { return MarkedPackage(kMsgPlateRead, 1); }, false, true, false,
            kZqvPlateKindPlateRecord, 1268 },
        { "PlateReport", Stream::Plate, [] { return MarkedPackage(kMsgCharHeightReport, 1); }, false, true, false,
            kZqvPlateKindCharHeight, 1268 },
        { "PlateShortReport", Stream::Plate, [] { return MarkedPackage(kMsgCharHeightReport, 1, 500); }, false, true,
            false, kZqvPlateKindCharHeight, 500 },
        { "PlateTracking", Stream::Plate, [] { return MarkedPackage(kMsgTrackingData, 1); }, false, true, false,
            kZqvPlateKindTrackingData, 1268 },
        { "PlateEmptyBody", Stream::Plate, [] { return Head(kMsgPlateRead, 0); }, false, true, false,
            kZqvPlateKindPlateRecord, 0 },
        { "PlateKeepAlive", Stream::Plate, KeepAlive, false, false, false, 0, 0 },
        { "PlateSizeAtTheCap", Stream::Plate, [] { return MarkedPackage(kMsgTrackingData, 1, kMaxSize); }, false, true,
            false, kZqvPlateKindTrackingData, kMaxSize },
        { "PlateSizeOverTheCap", Stream::Plate, [] { return Head(kMsgPlateRead, kMaxSize + 1); }, false, false, true, 0,
            0 },
        { "PlateNegativeSize", Stream::Plate, [] { return Head(kMsgTrackingData, -5); }, false, false, true, 0, 0 },
        { "PlateLiveType", Stream::Plate, [] { return MarkedFrame(1); }, false, false, true, 0, 0 },
        { "PlateClosedMidMessage", Stream::Plate, [] { return MarkedPackage(kMsgPlateRead, 1); }, true, false, true, 0,
            0 },
        { "PlateTwoMessagesInOneWrite", Stream::Plate,
            [] { return Concat(KeepAlive(), MarkedPackage(kMsgPlateRead, 1, 10)); }, false, true, false,
            kZqvPlateKindPlateRecord, 10 },
    };
}

// `unit` is declared before `client`, so it is built first and destroyed last; the client takes
// the unit in its constructor.
class Messages : public testing::TestWithParam<MessageCase> {
protected:
    SimUnit unit;
    StreamClient client { unit };
};

TEST_P(Messages, GiveTheirRecordAndConnectionOutcome)
{
    const MessageCase& c = GetParam();
    const bool live = c.stream == Stream::Live;
    SimStreamPort& port = live ? unit.Live() : unit.Plate();
    EventLog& events = live ? client.live : client.plate;
    ASSERT_TRUE(
        live ? zqvOmbrelixClient_StartLiveVideo(client.handle) : zqvOmbrelixClient_StartPlateProcess(client.handle));
    // The first event must come before the unit's port is checked for a connection.
    ASSERT_TRUE(events.WaitFor(1));
    ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));

    const Bytes bytes = c.bytes();
    if (c.closeAfter) {
        // The unit sends the first half of the message and then closes, so the receiver meets the
        // end of the stream mid-message; for a 21-byte message it sees 10.
        ASSERT_TRUE(port.PushAndClose(bytes, bytes.size() / 2));
    } else if (!bytes.empty()) {
        ASSERT_TRUE(port.Push(bytes));
    }
    if (c.dropped) {
        // Without the reconnect, the good message below would be pushed onto a closed connection.
        ASSERT_TRUE(events.WaitFor(3)) << "no reconnect";
        EXPECT_EQ(events.Events(), (std::vector<int> { 0, 1, 0 }));
        ASSERT_TRUE(port.WaitForConnections(2, kStreamWaitMs));
    }
    // The good message shows that the receiver still frames messages correctly after the case's
    // bytes.
    ASSERT_TRUE(port.Push(live ? MarkedFrame(kGoodMark) : MarkedPackage(kMsgPlateRead, kGoodPackageMark)));

    if (live) {
        ZqvVideoFrame* frame = zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs);
        ASSERT_NE(frame, nullptr);
        if (c.record) {
            // The first frame out must be the case's, not the good one pushed after it.
            EXPECT_NE(frame->infrared.value1, kGoodMark);
            EXPECT_EQ(frame->valid, 1);
            EXPECT_EQ(frame->infrared.length, c.length);
            EXPECT_TRUE(zqvOmbrelixClient_ReleaseVideoFrame(client.handle, frame));
            // The first record is given back before the good frame is read next.
            frame = zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs);
            ASSERT_NE(frame, nullptr);
        }
        EXPECT_EQ(frame->infrared.value1, kGoodMark);
        EXPECT_TRUE(zqvOmbrelixClient_ReleaseVideoFrame(client.handle, frame));
    } else {
        ZqvPlatePackage* package = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
        ASSERT_NE(package, nullptr);
        if (c.record) {
            EXPECT_EQ(package->kind, c.kind);
            EXPECT_EQ(package->length, c.length);
            // MarkedPackage puts its mark 1 at the start of the body; an empty body has no byte to
            // check.
            EXPECT_TRUE(package->length == 0 || package->data[0] == 1);
            EXPECT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, package));
            package = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
            ASSERT_NE(package, nullptr);
        }
        EXPECT_EQ(package->kind, kZqvPlateKindPlateRecord);
        EXPECT_EQ(package->data[0], kGoodPackageMark);
        EXPECT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, package));
    }
    // One connection, unless the case was meant to be dropped; then exactly one reconnect.
    EXPECT_EQ(port.Connections(), c.dropped ? 2 : 1);
    // The receivers only read: the unit must never get a byte from them.
    EXPECT_EQ(port.BytesReceived(), 0u);
}

// Test names come from the case names, so each name must be unique and valid for gtest.
INSTANTIATE_TEST_SUITE_P(
    StreamReceivers, Messages, testing::ValuesIn(MessageCases()), [](const auto& p) { return p.param.name; });

// Fixture for single tests, with a log file the client can write into a scratch folder.
class Receivers : public testing::Test {
protected:
    void EnableLog(StreamClient& client)
    {
        // The API takes a non-const char pointer, hence the cast. `logPath` is a fixture member,
        // so it outlives the client built inside the test.
        ASSERT_TRUE(zqvOmbrelixClient_EnableLog(client.handle, const_cast<char*>(logPath.c_str())));
    }
    std::string Log() const { return ScratchFolder::Read(logPath); }

    SimUnit unit;
    ScratchFolder folder;
    // Initialised after `folder`, because members are built in declaration order.
    const std::string logPath = folder / "client.log";
};

TEST_F(Receivers, ReconnectAfterTheUnitIsKilledAndRestarted)
{
    StreamClient client(unit);
    zqvOmbrelixClient_StartLiveVideo(client.handle);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(client.live.WaitFor(1));
    ASSERT_TRUE(client.plate.WaitFor(1));
    // Stopping the unit ends both connections and gives each stream its second event; starting it
    // again gives the third.
    unit.Stop();
    ASSERT_TRUE(client.live.WaitFor(2));
    ASSERT_TRUE(client.plate.WaitFor(2));
    ASSERT_TRUE(unit.Start());
    ASSERT_TRUE(client.live.WaitFor(3));
    ASSERT_TRUE(client.plate.WaitFor(3));
    EXPECT_EQ(client.live.Events(), (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(client.plate.Events(), (std::vector<int> { 0, 1, 0 }));

    // Waits until the new connection is accepted, so the frame is not pushed before the receiver
    // is back.
    ASSERT_TRUE(unit.Live().WaitForReceiver(kStreamWaitMs));
    ASSERT_TRUE(unit.Live().Push(MarkedFrame(kGoodMark)));
    ZqvVideoFrame* frame = zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->infrared.value1, kGoodMark);
    zqvOmbrelixClient_ReleaseVideoFrame(client.handle, frame);
}

// With every package held past the record wait, further messages are dropped while the connection stays; the
// size statistics still count them, and their log line shows when they have been read.
TEST_F(Receivers, PlatePoolHeldPastTheRecordWaitDropsMessagesUntilAPackageComesBack)
{
    ZqvClientTimeouts timeouts = ShortStreamTimeouts();
    // Short enough that the held pool turns into dropped messages within the test.
    timeouts.stream.plateRecordWaitMs = 200;
    StreamClient client(unit, timeouts);
    EnableLog(client);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kStreamWaitMs));

    std::vector<ZqvPlatePackage*> held;
    // Holds 30 packages without giving any back, checking each for its mark; the test expects no
    // free package to be left after this.
    for (uint8_t i = 0; i < 30; ++i) {
        ASSERT_TRUE(unit.Plate().Push(MarkedPackage(kMsgPlateRead, i)));
        held.push_back(zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs));
        ASSERT_NE(held.back(), nullptr);
        EXPECT_EQ(held.back()->data[0], i);
    }
    // Pushed while every package is held: they are read from the socket but make no record.
    for (uint8_t i = 30; i < 33; ++i)
        ASSERT_TRUE(unit.Plate().Push(MarkedPackage(kMsgPlateRead, i)));
    // Counting starts at the first line whose average is exactly 1268.00. Later finds match any
    // average line after it, so every counted line follows that first one.
    const auto averageLines = [&] {
        const std::string log = Log();
        std::size_t count = 0;
        for (auto at = log.find("Plate Package Size Average: 1268.00"); at != std::string::npos;
             at = log.find("Plate Package Size Average", at + 1))
            ++count;
        return count;
    };
    // Three lines show that all 33 messages were read from the socket, including the last three.
    ASSERT_TRUE(Eventually([&] { return averageLines() == 3; })); // after messages 11, 22 and 33
    // A zero wait returns at once: the three dropped messages left no record.
    EXPECT_EQ(zqvOmbrelixClient_GetPlatePackage(client.handle, 0), nullptr);
    EXPECT_NE(Log().find("[Warning]: ZqvPlateDataThread: No package given back for 200 ms, dropping messages\n"),
        std::string::npos);

    // Giving one package back ends the dropping, so message 77 becomes a record again.
    ASSERT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, held.back()));
    held.pop_back();
    ASSERT_TRUE(unit.Plate().Push(MarkedPackage(kMsgPlateRead, 77)));
    ZqvPlatePackage* next = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->data[0], 77);
    held.push_back(next);
    // Holding the pool never cost the connection, and no event followed the first.
    EXPECT_EQ(unit.Plate().Connections(), 1);
    EXPECT_EQ(client.plate.Events(), (std::vector<int> { 0 }));
    for (ZqvPlatePackage* package : held)
        EXPECT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, package));
}

TEST_F(Receivers, LivePoolExhaustedDropsFramesUntilAFrameComesBack)
{
    StreamClient client(unit);
    zqvOmbrelixClient_StartLiveVideo(client.handle);
    ASSERT_TRUE(unit.Live().WaitForConnections(1, kStreamWaitMs));
    std::vector<ZqvVideoFrame*> held;
    for (int32_t i = 0; i < 30; ++i) {
        ASSERT_TRUE(unit.Live().Push(MarkedFrame(i)));
        held.push_back(zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs));
        ASSERT_NE(held.back(), nullptr);
    }
    // Frames 30 and 31 arrive while all 30 frames are held.
    ASSERT_TRUE(unit.Live().Push(MarkedFrame(30)));
    ASSERT_TRUE(unit.Live().Push(MarkedFrame(31)));
    // A message of an unknown type makes the receiver reconnect once it has read the two frames before it.
    ASSERT_TRUE(unit.Live().Push(SimMessages::Head(1234, 0)));
    // The third event and the second connection show that both frames before the unknown type were
    // read.
    ASSERT_TRUE(client.live.WaitFor(3));
    ASSERT_TRUE(unit.Live().WaitForConnections(2, kStreamWaitMs));

    // Gives back the oldest frame, so one record is free for the next frame.
    ASSERT_TRUE(zqvOmbrelixClient_ReleaseVideoFrame(client.handle, held.front()));
    held.erase(held.begin());
    ASSERT_TRUE(unit.Live().WaitForReceiver(kStreamWaitMs));
    ASSERT_TRUE(unit.Live().Push(MarkedFrame(77)));
    ZqvVideoFrame* next = zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs);
    ASSERT_NE(next, nullptr);
    // 77, not 30 or 31: the frames that came while the pool was full were dropped, not kept for
    // later.
    EXPECT_EQ(next->infrared.value1, 77);
    held.push_back(next);
    for (ZqvVideoFrame* frame : held)
        EXPECT_TRUE(zqvOmbrelixClient_ReleaseVideoFrame(client.handle, frame));
}

TEST_F(Receivers, PauseDropsTheConnectionAndResumeReconnects)
{
    ZqvClientTimeouts timeouts = ShortStreamTimeouts();
    // Long enough that only the pushed keep-alive, not the time-out, ends the receive running at
    // the pause.
    timeouts.stream.receiveMs = 10000;
    StreamClient client(unit, timeouts);
    zqvOmbrelixClient_StartLiveVideo(client.handle);
    ASSERT_TRUE(unit.Live().WaitForConnections(1, kStreamWaitMs));
    zqvOmbrelixClient_PauseLiveVideo(client.handle);
    ASSERT_TRUE(unit.Live().Push(SimMessages::KeepAlive())); // ends the receive in progress
    // The second event shows that the receiver left its connection on pause.
    ASSERT_TRUE(client.live.WaitFor(2));
    ASSERT_TRUE(unit.Live().WaitForNoReceiver(kStreamWaitMs));
    // Polled, since the state is set on the receiver's thread after the connection goes.
    EXPECT_TRUE(Eventually([&] { return client.Client().LiveVideo().GetState() == ZqvThread::StatePaused; }));
    // Resuming connects again, which gives the third event and a second connection on the port.
    zqvOmbrelixClient_ResumeLiveVideo(client.handle);
    ASSERT_TRUE(client.live.WaitFor(3));
    EXPECT_EQ(client.live.Events(), (std::vector<int> { 0, 1, 0 }));
    EXPECT_EQ(unit.Live().BytesReceived(), 0u);
    EXPECT_TRUE(unit.Live().WaitForConnections(2, kStreamWaitMs));
}

TEST_F(Receivers, PlateReceiverIgnoresPause)
{
    StreamClient client(unit);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kStreamWaitMs));
    // Pause is called on the plate receiver directly; the package below must still arrive, with no
    // event after the first.
    client.Client().PlateData().Pause();
    ASSERT_TRUE(unit.Plate().Push(MarkedPackage(kMsgPlateRead, 5)));
    ZqvPlatePackage* package = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
    ASSERT_NE(package, nullptr);
    zqvOmbrelixClient_ReleasePlatePackage(client.handle, package);
    EXPECT_EQ(client.plate.Events(), (std::vector<int> { 0 }));
}

TEST_F(Receivers, LogLinesNameTheClientByNumber)
{
    StreamClient client(unit);
    EnableLog(client);
    zqvOmbrelixClient_StartLiveVideo(client.handle);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(unit.Live().WaitForConnections(1, kStreamWaitMs));
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kStreamWaitMs));
    // The error line below shows this size: kMaxSize + 1, which is 5242881.
    ASSERT_TRUE(unit.Live().Push(SimMessages::Head(kMsgLiveFrame, SimMessages::kMaxSize + 1)));
    // An unknown type on the plate stream; both streams then drop and reconnect, giving their
    // third events.
    ASSERT_TRUE(unit.Plate().Push(SimMessages::Head(1234, 0)));
    ASSERT_TRUE(client.live.WaitFor(3));
    ASSERT_TRUE(client.plate.WaitFor(3));
    zqvOmbrelixClient_StopLiveVideo(client.handle);
    zqvOmbrelixClient_StopPlateProcess(client.handle);

    const std::string log = Log();
    // The plate lines name the client by its number in uppercase hexadecimal, which is built here
    // the same way.
    const std::string number = [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(client.Client().ClientNumber()));
        return std::string(text);
    }();
    // Matched verbatim, so any change to the receivers' log text must be mirrored here.
    for (const std::string& line : {
             std::string("[Error]: ZqvLiveVideoThread - Datasize too big: 5242881\n"),
             std::string("[Warning]: ZqvLiveVideoThread - Failse recv data from socket\n"),
             "[Info]: ZqvPlateDataThread: Have Connection, handle=" + number + ", m_cbkFunction=1\n",
             "[Info]: ZqvPlateDataThread: Lost Connection, handle=" + number + ", m_cbkFunction=1\n",
         })
        EXPECT_NE(log.find(line), std::string::npos) << line << "in\n" << log;
}

TEST_F(Receivers, PlateConnectFailuresAreLoggedWithTheAddress)
{
    // Stopped before the client exists, so every plate connect fails from the first try.
    unit.Stop();
    StreamClient client(unit);
    EnableLog(client);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    const std::string line = "[Info]: ZqvPlateDataThread: False m_sock.connectex: " + unit.Address() + "\n";
    // Polled, because the connect attempt and its log line happen on the receiver's thread.
    EXPECT_TRUE(Eventually([&] { return Log().find(line) != std::string::npos; }));
    zqvOmbrelixClient_StopPlateProcess(client.handle);
    // No event is expected while connects keep failing.
    EXPECT_TRUE(client.plate.Events().empty());
}

// A listener whose accept queue is full: a connect to it stays pending.
class PendingListener {
public:
    // Binds with SO_REUSEADDR to the address and port the stopped unit released and listens with a
    // backlog of 0. It then takes up the accept queue with four nonblocking connects that nobody
    // accepts. Ok is true only when bind and listen succeeded.
    PendingListener(const std::string& address, uint16_t port)
    {
        sockaddr_in where {};
        where.sin_family = AF_INET;
        where.sin_port = htons(port);
        inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(m_listener, 0) != 0)
            return;
        for (int i = 0; i < 4; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
            m_fillers.push_back(fd);
        }
        m_ok = true;
    }
    ~PendingListener()
    {
        for (int fd : m_fillers)
            ::close(fd);
        ::close(m_listener);
    }
    PendingListener(const PendingListener&) = delete;
    PendingListener& operator=(const PendingListener&) = delete;
    bool Ok() const { return m_ok; }

private:
    int m_listener = -1;
    std::vector<int> m_fillers;
    bool m_ok = false;
};

// Where the receiver is when Stop is called; Paused is tried on the live receiver only.
enum class StopState { NeverStarted, Refused, ConnectPending, Connected, MidMessage, Paused, AfterDrop, PoolHeld };

struct StopCase {
    std::string name;
    Stream stream;
    StopState state;
    friend std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.name; }
};

// The client is built inside the test, because some states need the unit stopped first.
class StopInEveryState : public testing::TestWithParam<StopCase> {
protected:
    SimUnit unit;
};

// With the protocol's own waits (seconds), Stop still returns at once: it wakes every sleep, connect and
// receive of the receiver.
TEST_P(StopInEveryState, ReturnsWithin300Ms)
{
    const StopCase& c = GetParam();
    const bool live = c.stream == Stream::Live;
    SimStreamPort& port = live ? unit.Live() : unit.Plate();
    std::unique_ptr<PendingListener> pending;
    // Refused and ConnectPending need the unit's port with no unit behind it.
    if (c.state == StopState::Refused || c.state == StopState::ConnectPending)
        unit.Stop();
    if (c.state == StopState::ConnectPending) {
        // Holds the stream's port itself, so the receiver's connect hangs instead of being
        // refused.
        pending = std::make_unique<PendingListener>(unit.Address(), port.Port());
        ASSERT_TRUE(pending->Ok());
    }
    // With default time-outs, a Stop that waited out any sleep, connect or receive would miss the
    // 300 ms limit below.
    StreamClient client(unit, ZqvClientTimeouts {});
    EventLog& events = live ? client.live : client.plate;
    // Both receivers are used through their shared base type for Start, Pause and their state.
    ZqvStreamReceiver& receiver = live ? static_cast<ZqvStreamReceiver&>(client.Client().LiveVideo())
                                       : static_cast<ZqvStreamReceiver&>(client.Client().PlateData());
    std::vector<void*> held;
    // Started on the receiver itself; NeverStarted stops a receiver that never ran.
    if (c.state != StopState::NeverStarted)
        receiver.Start();
    switch (c.state) {
    case StopState::NeverStarted:
        break;
    case StopState::Refused:
    case StopState::ConnectPending:
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // into the connect or the wait after it
        break;
    case StopState::Connected:
        ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));
        break;
    case StopState::MidMessage:
        ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));
        // A head announcing 100 body bytes that never come, so the receiver sits in the middle of
        // a message.
        ASSERT_TRUE(port.Push(SimMessages::Head(live ? kMsgLiveFrame : kMsgPlateRead, 100)));
        break;
    case StopState::Paused:
        ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));
        // The keep-alive ends the running receive so the pause takes effect; the second event
        // shows the connection is gone.
        receiver.Pause();
        ASSERT_TRUE(port.Push(SimMessages::KeepAlive()));
        ASSERT_TRUE(events.WaitFor(2));
        break;
    case StopState::AfterDrop:
        ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));
        // An unknown type forces a drop, so Stop lands in the wait before the reconnect.
        ASSERT_TRUE(port.Push(SimMessages::Head(1234, 0)));
        ASSERT_TRUE(events.WaitFor(2));
        break;
    case StopState::PoolHeld:
        ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));
        // One more than the 30 held below, so the last message waits for a free record when Stop
        // comes.
        for (int i = 0; i < 31; ++i)
            ASSERT_TRUE(port.Push(live ? MarkedFrame(i) : MarkedPackage(kMsgPlateRead, 1)));
        for (int i = 0; i < 30; ++i) {
            held.push_back(live ? static_cast<void*>(zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs))
                                : static_cast<void*>(zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs)));
            ASSERT_NE(held.back(), nullptr);
        }
        break;
    }
    // Only the stop call is timed.
    const auto begin = std::chrono::steady_clock::now();
    live ? zqvOmbrelixClient_StopLiveVideo(client.handle) : zqvOmbrelixClient_StopPlateProcess(client.handle);
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(took, std::chrono::milliseconds(300));
    EXPECT_EQ(receiver.GetState(), ZqvThread::StateStopped);
    EXPECT_FALSE(receiver.IsStarted());
    // Records fetched before Stop are still given back through the API.
    for (void* record : held)
        live ? zqvOmbrelixClient_ReleaseVideoFrame(client.handle, static_cast<ZqvVideoFrame*>(record))
             : zqvOmbrelixClient_ReleasePlatePackage(client.handle, static_cast<ZqvPlatePackage*>(record));
}

// Each state is tried on both streams except Paused, which is live only since the plate receiver
// ignores pause; 15 cases in all.
std::vector<StopCase> StopCases()
{
    std::vector<StopCase> cases;
    const std::pair<std::string, StopState> states[] = { { "NeverStarted", StopState::NeverStarted },
        { "Refused", StopState::Refused }, { "ConnectPending", StopState::ConnectPending },
        { "Connected", StopState::Connected }, { "MidMessage", StopState::MidMessage },
        { "AfterDrop", StopState::AfterDrop }, { "PoolHeld", StopState::PoolHeld } };
    for (const auto& [name, state] : states) {
        cases.push_back({ "Live" + name, Stream::Live, state });
        cases.push_back({ "Plate" + name, Stream::Plate, state });
    }
    cases.push_back({ "LivePaused", Stream::Live, StopState::Paused });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    StreamReceivers, StopInEveryState, testing::ValuesIn(StopCases()), [](const auto& p) { return p.param.name; });

// A plate message whose body starts with its number.
Bytes NumberedPackage(int32_t number)
{
    // 100 bytes of filler whose first four bytes are overwritten by the number; NumberOf reads it
    // back with le::GetI32.
    Bytes body(100, 0x5A);
    SimWriteI32(body, 0, number);
    return SimMessages::Message(kMsgPlateRead, body);
}

int32_t NumberOf(const ZqvPlatePackage& package)
{
    // Returns -1 for a body too short to hold a number, so a short package never matches a real
    // number.
    return package.length >= 4 ? le::GetI32(package.data) : -1;
}

// A burst larger than the pool waits in the connection while the caller is slow: nothing is lost.
TEST_F(Receivers, PlateBurstWaitsForTheSlowCallerAndArrivesWhole)
{
    // Far more messages than the pool holds.
    constexpr int32_t kPackages = 500;
    StreamClient client(unit);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kStreamWaitMs));
    // Pushes on a second thread while this one reads, so data piles up in the connection while the
    // caller is slow. The jthread is joined when it leaves scope.
    std::jthread unitSide([&] {
        for (int32_t i = 0; i < kPackages; ++i)
            ASSERT_TRUE(unit.Plate().Push(NumberedPackage(i)));
    });
    std::vector<int32_t> numbers;
    while (numbers.size() < static_cast<std::size_t>(kPackages)) {
        ZqvPlatePackage* package = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
        ASSERT_NE(package, nullptr) << "after " << numbers.size();
        numbers.push_back(NumberOf(*package));
        // Sleeps 20 ms after every 50 packages so the caller falls behind the pushes.
        if (numbers.size() % 50 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, package));
    }
    // Numbers in exact order show that no message was lost, doubled or reordered.
    for (int32_t i = 0; i < kPackages; ++i)
        ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(unit.Plate().Connections(), 1);
    EXPECT_EQ(client.plate.Events(), (std::vector<int> { 0 }));
}

// Waiting for the caller to give a package back is not the unit's silence.
TEST_F(Receivers, PlateWaitForAPackageIsNotSilence)
{
    ZqvClientTimeouts timeouts = ShortStreamTimeouts();
    // Short receive time-out, so a wait counted as silence would drop the connection during the
    // sleep below.
    timeouts.stream.receiveMs = 200;
    StreamClient client(unit, timeouts);
    zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kStreamWaitMs));
    std::vector<ZqvPlatePackage*> held;
    // kRecords + 1 messages: the last one cannot get a record while the others are held.
    for (int32_t i = 0; i <= ZqvRecordPool<ZqvPlatePackage>::kRecords; ++i)
        ASSERT_TRUE(unit.Plate().Push(NumberedPackage(i)));
    for (int32_t i = 0; i < ZqvRecordPool<ZqvPlatePackage>::kRecords; ++i) {
        held.push_back(zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs));
        ASSERT_NE(held.back(), nullptr);
    }
    // 3 × 200 = 600 ms, three receive time-outs spent with the last message waiting for a record.
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * timeouts.stream.receiveMs));
    ASSERT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, held.front()));
    held.erase(held.begin());
    ZqvPlatePackage* last = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
    ASSERT_NE(last, nullptr);
    // The waiting message is the last one pushed, numbered kRecords.
    EXPECT_EQ(NumberOf(*last), ZqvRecordPool<ZqvPlatePackage>::kRecords);
    held.push_back(last);
    EXPECT_EQ(client.plate.Events(), (std::vector<int> { 0 }));
    EXPECT_EQ(unit.Plate().Connections(), 1);
    for (ZqvPlatePackage* package : held)
        EXPECT_TRUE(zqvOmbrelixClient_ReleasePlatePackage(client.handle, package));
}

class RecordsGivenBack : public testing::TestWithParam<Stream> {
protected:
    SimUnit unit;
    StreamClient client { unit };
};

// A record the caller no longer holds is refused: right after its release, and after the receiver has filled
// it again; the pool stays whole (the client's destruction frees each record once).
TEST_P(RecordsGivenBack, TwiceAreRefused)
{
    const bool live = GetParam() == Stream::Live;
    SimStreamPort& port = live ? unit.Live() : unit.Plate();
    // Frames carry their mark in the infrared value1, and packages in the first four body bytes.
    const auto push = [&](int32_t mark) { return port.Push(live ? MarkedFrame(mark) : NumberedPackage(mark)); };
    const auto get = [&]() -> void* {
        return live ? static_cast<void*>(zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs))
                    : static_cast<void*>(zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs));
    };
    const auto release = [&](void* record) {
        return live ? zqvOmbrelixClient_ReleaseVideoFrame(client.handle, static_cast<ZqvVideoFrame*>(record))
                    : zqvOmbrelixClient_ReleasePlatePackage(client.handle, static_cast<ZqvPlatePackage*>(record));
    };
    const auto markOf = [&](void* record) {
        return live ? static_cast<ZqvVideoFrame*>(record)->infrared.value1
                    : NumberOf(*static_cast<ZqvPlatePackage*>(record));
    };
    live ? zqvOmbrelixClient_StartLiveVideo(client.handle) : zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));
    std::vector<void*> held;
    // The plate pool's record count is used for both streams; after this loop every record is
    // held.
    for (int32_t i = 0; i < ZqvRecordPool<ZqvPlatePackage>::kRecords; ++i) {
        ASSERT_TRUE(push(i));
        held.push_back(get());
        ASSERT_NE(held.back(), nullptr);
    }
    void* stale = held.front();
    held.erase(held.begin());
    // The first release is accepted; the second is refused.
    EXPECT_TRUE(release(stale));
    EXPECT_FALSE(release(stale));

    ASSERT_TRUE(push(kGoodMark)); // fills the only free record: the stale one
    // Waits until the stale record is filled and ready, so the next release is tried on a record
    // the caller has not fetched.
    ASSERT_TRUE(Eventually([&] {
        return (live ? client.Client().LiveVideo().Pool().ReadyCount()
                     : client.Client().PlateData().Pool().ReadyCount())
            == 1;
    }));
    EXPECT_FALSE(release(stale));
    void* refilled = get();
    // The same address comes back: the pool reuses the record it got back.
    ASSERT_EQ(refilled, stale);
    EXPECT_EQ(markOf(refilled), kGoodMark);
    EXPECT_TRUE(release(refilled));
    EXPECT_FALSE(release(refilled));
    for (void* record : held)
        EXPECT_TRUE(release(record));
    // Every record is free again, with none lost or counted twice.
    EXPECT_EQ(live ? client.Client().LiveVideo().Pool().FreeCount() : client.Client().PlateData().Pool().FreeCount(),
        ZqvRecordPool<ZqvPlatePackage>::kRecords);
}

INSTANTIATE_TEST_SUITE_P(StreamReceivers, RecordsGivenBack, testing::Values(Stream::Live, Stream::Plate),
    [](const auto& p) { return p.param == Stream::Live ? std::string("Live") : std::string("Plate"); });

// A message that trickles in: dropped with its connection when slower than the receive time-out plus its
// bytes at 1 KiB/s, although each piece comes well within the receive time-out; kept when it moves at 2 KiB/s.
struct DripCase {
    std::string name;
    Stream stream;
    std::size_t payload; // picture or body bytes
    // Bytes per push.
    std::size_t step;
    // Sleep between pushes.
    int gapMs;
    bool dropped;
    friend std::ostream& operator<<(std::ostream& out, const DripCase& c) { return out << c.name; }
};

class DrippingUnit : public testing::TestWithParam<DripCase> {
protected:
    static ZqvClientTimeouts Timeouts()
    {
        ZqvClientTimeouts timeouts = ShortStreamTimeouts();
        timeouts.stream.receiveMs = 300;
        return timeouts;
    }
    SimUnit unit;
    StreamClient client { unit, Timeouts() };
};

TEST_P(DrippingUnit, DropsMessagesSlowerThan1KiBPerSecond)
{
    // Each gap stays under the 300 ms receive time-out, so only the overall rate decides. Live
    // sends 4 bytes every 150 ms, about 27 bytes per second, and plate sends 2 bytes, about 13;
    // the kept cases send 100 bytes every 50 ms, 2000 per second.
    const DripCase& c = GetParam();
    const bool live = c.stream == Stream::Live;
    SimStreamPort& port = live ? unit.Live() : unit.Plate();
    EventLog& events = live ? client.live : client.plate;
    live ? zqvOmbrelixClient_StartLiveVideo(client.handle) : zqvOmbrelixClient_StartPlateProcess(client.handle);
    ASSERT_TRUE(events.WaitFor(1));
    ASSERT_TRUE(port.WaitForConnections(1, kStreamWaitMs));

    const Bytes message
        = live ? MarkedFrame(7, Bytes(c.payload, 0x44)) : MarkedPackage(kMsgPlateRead, 7, c.payload);
    // Steps through the message; the last piece is clamped to what is left.
    for (std::size_t at = 0; at < message.size(); at += c.step) {
        if (at > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(c.gapMs));
        // Any event after the first means the receiver has dropped the connection.
        if (events.Events().size() != 1)
            break; // dropped: the rest would land on the next connection
        port.Push(std::span(message).subspan(at, std::min(c.step, message.size() - at)));
    }
    if (c.dropped) {
        ASSERT_TRUE(events.WaitFor(3)) << "no reconnect";
        EXPECT_EQ(events.Events(), (std::vector<int> { 0, 1, 0 }));
        ASSERT_TRUE(port.WaitForConnections(2, kStreamWaitMs));
        // 0x42 is the same mark as kGoodPackageMark.
        ASSERT_TRUE(port.Push(live ? MarkedFrame(kGoodMark) : MarkedPackage(kMsgPlateRead, 0x42)));
    }
    if (live) {
        ZqvVideoFrame* frame = zqvOmbrelixClient_GetVideoFrame(client.handle, kStreamWaitMs);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->infrared.value1, c.dropped ? kGoodMark : 7);
        // After a drop, the frame read is the good one with MarkedFrame's default 3-byte infrared
        // picture; otherwise it is the dripped frame with its whole payload.
        EXPECT_EQ(frame->infrared.length, c.dropped ? 3 : static_cast<int32_t>(c.payload));
        zqvOmbrelixClient_ReleaseVideoFrame(client.handle, frame);
    } else {
        ZqvPlatePackage* package = zqvOmbrelixClient_GetPlatePackage(client.handle, kStreamWaitMs);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->data[0], c.dropped ? 0x42 : 7);
        // The good package has MarkedPackage's default body length of 1268.
        EXPECT_EQ(package->length, c.dropped ? 1268 : static_cast<int32_t>(c.payload));
        zqvOmbrelixClient_ReleasePlatePackage(client.handle, package);
    }
    EXPECT_EQ(events.Events(), c.dropped ? (std::vector<int> { 0, 1, 0 }) : (std::vector<int> { 0 }));
}

INSTANTIATE_TEST_SUITE_P(StreamReceivers, DrippingUnit,
    testing::Values(DripCase { "LiveTooSlow", Stream::Live, 10, 4, 150, true },
        DripCase { "PlateTooSlow", Stream::Plate, 10, 2, 150, true },
        DripCase { "LiveAt2KiBPerSecond", Stream::Live, 3000, 100, 50, false },
        DripCase { "PlateAt2KiBPerSecond", Stream::Plate, 3000, 100, 50, false }),
    [](const auto& p) { return p.param.name; });

TEST_F(Receivers, DestroyStopsRunningReceiversAndLeavesHeldRecordsAlone)
{
    // Uses the C API directly instead of StreamClient, because the test destroys the handle
    // itself.
    void* handle = zqvOmbrelixClient_Create(const_cast<char*>(unit.Address().c_str()), unit.Index());
    EventLog live;
    zqvOmbrelixClient_SetLiveVideoCallback(handle, &EventLog::Callback, &live);
    zqvOmbrelixClient_StartLiveVideo(handle);
    zqvOmbrelixClient_StartPlateProcess(handle);
    ASSERT_TRUE(unit.Live().WaitForConnections(1, kStreamWaitMs));
    ASSERT_TRUE(unit.Plate().WaitForConnections(1, kStreamWaitMs));
    // A 1000-byte picture filled with 0x33, so the held frame's data can be checked after Destroy.
    ASSERT_TRUE(unit.Live().Push(MarkedFrame(kGoodMark, Bytes(1000, 0x33))));
    ZqvVideoFrame* held = zqvOmbrelixClient_GetVideoFrame(handle, kStreamWaitMs);
    ASSERT_NE(held, nullptr);
    // More frames follow, so Destroy meets a receiver with data still coming in.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(unit.Live().Push(MarkedFrame(i)));

    const auto begin = std::chrono::steady_clock::now();
    // Destroy must stop both running receivers within 300 ms.
    EXPECT_TRUE(zqvOmbrelixClient_Destroy(handle));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(300));
    // Both connections to the unit must be closed.
    EXPECT_TRUE(unit.Live().WaitForNoReceiver(kStreamWaitMs));
    EXPECT_TRUE(unit.Plate().WaitForNoReceiver(kStreamWaitMs));
    // The held frame is still intact; it is the caller's now.
    EXPECT_EQ(held->infrared.value1, kGoodMark);
    EXPECT_EQ(Bytes(held->infrared.data, held->infrared.data + held->infrared.length), Bytes(1000, 0x33));
    // Freed with DeleteLiveVideoFrame, because the handle it came from no longer exists to release
    // it through.
    zqvOmbrelixClient_DeleteLiveVideoFrame(held);
}

} // namespace
