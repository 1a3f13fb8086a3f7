/*
 * Runs each exchange pattern of the control board against a simulated unit, first plainly and then
 * crossed with unit faults. Patterns() gives each pattern a scripted handler, the call under test,
 * a check of the request and outputs after success, and a check that a failure left the outputs
 * alone. FaultCases() pairs every pattern with the faults that apply to it and the result each
 * should give. The Channel fixture aims a board at the unit with short waits and scripts a
 * separate check command, which most tests send last to show the channel still works. Further
 * tests cover JSON replies, empty replies, local file errors, concurrent callers, slow transfers
 * and the default waits.
 */
#include "client/channel/ZqvControlBoard.h"

#include "client/channel/ZqvBrakmorControlBoard.h"
#include "client/ClientLimits.h"
#include "foundation/ZqvIniFile.h"
#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimUnit.h"
#include "tests/client/core/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Patterns are scripted under kCommand. The check command has its own id, so
// ExpectNextCommandWorks never meets a pattern's handler or fault.
constexpr int32_t kCommand = 4100;
constexpr int32_t kCheckCommand = 4101;
constexpr int kWaitMs = 5000;

// The receive, peer-closed and flash-acknowledgement waits of 300 ms keep silent-unit faults
// short. The Drip step in FaultCases is chosen against this receive wait.
ZqvChannelTimeouts ShortTimeouts()
{
    ZqvChannelTimeouts timeouts;
    timeouts.connectMs = 2000;
    timeouts.sendMs = 2000;
    timeouts.fileSendMs = 2000;
    timeouts.receiveMs = 300;
    timeouts.peerClosedWaitMs = 300;
    timeouts.kernelFlashAckMs = 300;
    timeouts.fileSystemFlashAckMs = 300;
    return timeouts;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Multiplying by 13 gives bytes that differ from their neighbours. The i/251 term shifts the
// sequence every 251 bytes, so it does not simply repeat every 256 bytes, and a dropped or
// misplaced piece changes the content.
Bytes Pattern(std::size_t n)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + i / 251);
    return bytes;
}

std::string AsText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Sizes that are not multiples of the 64 KiB pieces.
const Bytes kDownload = Pattern(70000);
// Two full 64 KiB pieces plus 7 bytes, so an upload ends on a short piece.
const Bytes kUpload = Pattern(2 * 65536 + 7);
const std::string kEarlier = "earlier file";
const std::string kProfileText = "[Engine]\r\nlevel=3\r\n";
const std::string kIniReply = "[Data]\r\nResponse=ok\r\n";
const std::string kJsonOk = R"({"ErrorCode":0,"ErrorMsg":""})";

// What the exchanges write into, with values that show whether a failed exchange touched them.
struct Outputs {
    // Fills the scratch folder with what the patterns read or overwrite: an earlier download, the
    // upload source, the profile and the RawBase.vector that a profile upload sends with it. That
    // makes the four files DownloadUntouched counts.
    explicit Outputs(const ScratchFolder& folder)
        : download(folder / "download.bin")
        , upload(folder / "upload.bin")
        , profile(folder / "profile.ini")
    {
        ScratchFolder::Write(download, kEarlier);
        ScratchFolder::Write(upload, AsText(kUpload));
        ScratchFolder::Write(profile, kProfileText);
        ScratchFolder::Write(folder / "RawBase.vector", "vector");
    }
    // Frees whatever text a counted exchange handed over. It stays nullptr when none did.
    ~Outputs() { std::free(text); }
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;

    // The 0xEE bytes, nullptr, -7 and "sentinel" are starting values that the untouched checks
    // compare against after a failed exchange.
    std::array<uint8_t, 4> fixed { 0xEE, 0xEE, 0xEE, 0xEE };
    char* text = nullptr;
    int32_t length = -7;
    ZqvIniFile ini;
    nlohmann::json json = "sentinel";
    std::string download;
    std::string upload;
    std::string profile;
};

// What a pattern does with the reply faults: reads no reply, reads a fixed reply, or reads a counted one.
enum class Reply { None, Fixed, Counted };

struct PatternCase {
    std::string name;
    Reply reply;
    int32_t cap; // length cap of a counted reply
    std::function<SimHandler()> handler;
    std::function<bool(ZqvControlBoard&, Outputs&)> run;
    // The request as the unit saw it and the outputs after a successful exchange.
    std::function<void(const SimRequest&, const Outputs&)> check;
    // The outputs after a failed exchange.
    std::function<bool(const Outputs&)> untouched;
    friend std::ostream& operator<<(std::ostream& out, const PatternCase& c) { return out << c.name; }
};

// A failed download must keep the earlier content and leave exactly the four files Outputs wrote.
// A fifth entry would mean a partial or temporary file was left behind.
bool DownloadUntouched(const Outputs& o)
{
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
        std::filesystem::directory_iterator(std::filesystem::path(o.download).parent_path()))
        ++files;
    return ScratchFolder::Read(o.download) == kEarlier && files == 4; // no temporary file left behind
}

// Handlers are built through factories, so each test scripts a fresh handler rather than one
// shared with other cases.
std::vector<PatternCase> Patterns()
{
    // Used by patterns that write no outputs, so their fault cases are judged by the returned
    // result alone.
    const auto always = [](const Outputs&) { return true; };
    return {
        { "NoReply", Reply::None, 0, [] { return SimHandlers::NoReply(SimPayload::Bytes(3)); },
            [](ZqvControlBoard& b, Outputs&) {
                // Parameter 77 travels in the header and the three payload bytes follow it. The
                // handler reads those 3 bytes and sends nothing back.
                return b.ExchangeNoReply({ kCommand, 77, "abc", 3 });
            },
            [](const SimRequest& r, const Outputs&) {
                EXPECT_EQ(r.parameter, 77);
                EXPECT_EQ(r.bytes, Text("abc"));
            },
            always },
        { "Fixed", Reply::Fixed, 0,
            [] {
                return SimHandlers::FixedReply({ 1, 2, 3, 4 });
            },
            [](ZqvControlBoard& b, Outputs& o) {
                return b.ExchangeFixed({ kCommand, 0 }, o.fixed.data(), 4);
            },
            [](const SimRequest& r, const Outputs& o) {
                EXPECT_TRUE(r.bytes.empty());
                EXPECT_EQ(o.fixed, (std::array<uint8_t, 4> { 1, 2, 3, 4 }));
            },
            [](const Outputs& o) {
                return o.fixed == std::array<uint8_t, 4> { 0xEE, 0xEE, 0xEE, 0xEE };
            } },
        { "Counted", Reply::Counted, kMaxTextReplySize, [] { return SimHandlers::TextReply("hello"); },
            [](ZqvControlBoard& b, Outputs& o) {
                // On success, text and length receive the counted reply, here the 5 bytes of
                // "hello".
                return b.ExchangeCounted({ kCommand, 0 }, o.text, o.length);
            },
            [](const SimRequest&, const Outputs& o) {
                ASSERT_NE(o.text, nullptr);
                EXPECT_EQ(o.length, 5);
                EXPECT_STREQ(o.text, "hello");
            },
            [](const Outputs& o) { return o.text == nullptr && o.length == -7; } },
        { "ToFile", Reply::Counted, kMaxTextReplySize, [] { return SimHandlers::CountedReply(kDownload); },
            [](ZqvControlBoard& b, Outputs& o) {
                // With Create, an empty reply still produces a file.
                // EmptyRepliesOfTheCountedPatterns shows how Fail differs.
                return b.ExchangeToFile({ kCommand, 0 }, o.download, ZqvEmptyFile::Create);
            },
            [](const SimRequest&, const Outputs& o) { EXPECT_EQ(ScratchFolder::Read(o.download), AsText(kDownload)); },
            DownloadUntouched },
        { "FileBuffered", Reply::Counted, kMaxBufferedFileSize, [] { return SimHandlers::CountedReply(kDownload); },
            [](ZqvControlBoard& b, Outputs& o) {
                // length receives the reply size, 70000 here. The cap for this pattern is the
                // buffered-file limit, not the text limit.
                return b.ExchangeFileBuffered({ kCommand, 0 }, o.download, o.length);
            },
            [](const SimRequest&, const Outputs& o) {
                EXPECT_EQ(o.length, static_cast<int32_t>(kDownload.size()));
                EXPECT_EQ(ScratchFolder::Read(o.download), AsText(kDownload));
            },
            [](const Outputs& o) { return DownloadUntouched(o) && o.length == -7; } },
        { "Ini", Reply::Counted, kMaxTextReplySize, [] { return SimHandlers::TextReply(kIniReply); },
            [](ZqvControlBoard& b, Outputs& o) {
                return b.ExchangeIni({ kCommand, 0 }, o.ini);
            },
            [](const SimRequest&, const Outputs& o) {
                char value[16] = {};
                // The expected 2 is the length of the value "ok".
                EXPECT_EQ(o.ini.GetValue("Data", "Response", "", value, sizeof value), 2);
                EXPECT_STREQ(value, "ok");
            },
            [](const Outputs& o) { return o.ini.Sections().empty(); } },
        { "SendFile", Reply::None, 0, [] { return SimHandlers::ReceiveFile(SimFileLayout::NameBlockParameterSize); },
            [](ZqvControlBoard& b, Outputs& o) {
                // The 256-byte name block carries "remote.bin", and the parameter carries the file
                // size. This matches the NameBlockParameterSize layout the handler reads.
                const Bytes block = SimByteWriter().Text("remote.bin", 256).Take();
                const int32_t size = static_cast<int32_t>(kUpload.size());
                return b.ExchangeSendFile({ kCmdUpdateFile, size, block.data(), 256 }, o.upload, size);
            },
            [](const SimRequest& r, const Outputs&) {
                EXPECT_EQ(r.parameter, static_cast<int32_t>(kUpload.size()));
                ASSERT_EQ(r.files.size(), 1u);
                EXPECT_EQ(r.files[0].name, "remote.bin");
                EXPECT_EQ(r.files[0].bytes, kUpload);
            },
            always },
        { "Flash", Reply::Fixed, 0, [] { return SimHandlers::FlashAcknowledgement(1); },
            [](ZqvControlBoard& b, Outputs& o) {
                // Flash sends the image with its size as the parameter and reads a fixed
                // acknowledgement. This handler acknowledges with 1; FlashAcknowledgementZeroFails
                // shows that 0 fails.
                return b.Flash(kCmdFlashRecoveryKernel, o.upload, ZqvFlashImage::Kernel);
            },
            [](const SimRequest& r, const Outputs&) {
                EXPECT_EQ(r.command, kCmdFlashRecoveryKernel);
                EXPECT_EQ(r.parameter, static_cast<int32_t>(kUpload.size()));
                ASSERT_EQ(r.files.size(), 1u);
                EXPECT_EQ(r.files[0].bytes, kUpload);
            },
            always },
        { "Json", Reply::Counted, kMaxTextReplySize, [] { return SimHandlers::TextReply(kJsonOk); },
            [](ZqvControlBoard& b, Outputs& o) {
                // Keys given as b, a are expected on the wire as a, b, because nlohmann::json
                // objects keep their keys sorted.
                return b.GenneralJsonControl(kCommand, { { "b", 1 }, { "a", "x" } }, o.json);
            },
            [](const SimRequest& r, const Outputs& o) {
                EXPECT_EQ(AsText(r.bytes), R"({"a":"x","b":1})");
                // The parameter carries the byte count of the serialised JSON, here 15.
                EXPECT_EQ(r.parameter, static_cast<int32_t>(r.bytes.size()));
                EXPECT_EQ(o.json, nlohmann::json::parse(kJsonOk));
            },
            [](const Outputs& o) { return o.json == "sentinel"; } },
        { "Profile", Reply::None, 0, [] { return SimHandlers::ProfileUpload(); },
            [](ZqvControlBoard& b, Outputs& o) { return b.SetQztProfile(o.profile); },
            [](const SimRequest& r, const Outputs&) {
                // No files are named in the profile, and RawBase.vector is the one default present
                // in the folder, so exactly two files go: the profile first, then that default.
                EXPECT_EQ(r.command, kCmdSetQztProfile);
                EXPECT_EQ(r.parameter, 0);
                ASSERT_EQ(r.files.size(), 2u);
                EXPECT_EQ(r.files[0].name, "profile.ini");
                EXPECT_EQ(AsText(r.files[0].bytes), kProfileText);
                EXPECT_EQ(r.files[1].name, "RawBase.vector");
                EXPECT_EQ(AsText(r.files[1].bytes), "vector");
            },
            always },
    };
}

// Flash, SendFile and Profile send fixed command ids, so they must be scripted under those ids.
// Every other pattern uses kCommand.
int32_t CommandOf(const PatternCase& c)
{
    if (c.name == "Flash")
        return kCmdFlashRecoveryKernel;
    if (c.name == "SendFile")
        return kCmdUpdateFile;
    if (c.name == "Profile")
        return kCmdSetQztProfile;
    return kCommand;
}

// Every test gets a fresh unit, scratch folder and board. SetUp scripts the check command before
// the test body scripts anything else.
class Channel : public testing::Test {
protected:
    void SetUp() override
    {
        board.SetAddress(unit.Address());
        board.SetTimeouts(ShortTimeouts());
        unit.Script(SimBoard::Main, kCheckCommand, SimHandlers::FixedReply({ 5, 6, 7, 8 }));
    }

    // The channel is free and works: a plain fixed exchange succeeds.
    void ExpectNextCommandWorks()
    {
        std::array<uint8_t, 4> reply {};
        EXPECT_TRUE(board.ExchangeFixed({ kCheckCommand, 0 }, reply.data(), 4));
        EXPECT_EQ(reply, (std::array<uint8_t, 4> { 5, 6, 7, 8 }));
    }

    SimUnit unit;
    ScratchFolder folder;
    ZqvControlBoard board;
};

class ExchangePatterns : public Channel, public testing::WithParamInterface<PatternCase> { };

TEST_P(ExchangePatterns, CarryTheRequestAndTheReply)
{
    const PatternCase& c = GetParam();
    unit.Script(SimBoard::Main, CommandOf(c), c.handler());
    Outputs outputs(folder);
    ASSERT_TRUE(c.run(board, outputs));
    // The unit records requests on its own thread, so the test waits for the first one rather than
    // reading the list at once.
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    const SimRequest request = unit.Requests().front();
    EXPECT_EQ(request.command, CommandOf(c));
    c.check(request, outputs);
    // The exchange must have released the channel, or this command would fail or receive the
    // pattern's reply.
    ExpectNextCommandWorks();
}

INSTANTIATE_TEST_SUITE_P(
    ControlBoard, ExchangePatterns, testing::ValuesIn(Patterns()), [](const auto& p) { return p.param.name; });

// Faults of the unit, crossed with every pattern they apply to.
struct FaultCase {
    PatternCase pattern;
    std::string fault;
    bool refused; // no listener at all
    SimFault simFault;
    bool result;
    std::string name;
    friend std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }
};

// Faults that only spoil the reply let patterns that read none succeed. For example, NoReply with
// CloseBeforeReply expects true, while Fixed with the same fault expects false. Linger keeps the
// connection open after a complete reply, and every pattern expects success with it.
std::vector<FaultCase> FaultCases()
{
    std::vector<FaultCase> cases;
    for (const PatternCase& p : Patterns()) {
        const bool reads = p.reply != Reply::None;
        const auto add = [&](const std::string& fault, bool refused, SimFault simFault, bool result) {
            cases.push_back({ p, fault, refused, simFault, result, p.name + "_" + fault });
        };
        // With no listener, every pattern is expected to fail before anything is sent.
        add("Refused", true, {}, false);
        add("CloseBeforeReply", false, SimFault::CloseBeforeReply(), !reads);
        add("Silence", false, SimFault::Silence(), !reads);
        add("Linger", false, SimFault::Linger(3000), true);
        // A byte every 150 ms: each receive would get its byte within the 300 ms time-out, the reply not.
        add("Drip", false, SimFault::Drip(150), !reads);
        // Added only for patterns that read a reply, and each of those expects failure.
        if (reads)
            add("ResetAfterHeader", false, SimFault::Refuse(), false);
        if (p.reply == Reply::Fixed || p.reply == Reply::Counted)
            add("ShortReply", false, SimFault::ShortReply(), false);
        // Length faults are added only for counted replies. Besides -1, they include INT32_MIN,
        // which cannot be negated in int32_t, and a length beyond the pattern's own cap.
        if (p.reply == Reply::Counted) {
            add("NegativeLength", false, SimFault::NegativeLength(-1), false);
            add("MostNegativeLength", false, SimFault::NegativeLength(INT32_MIN), false);
            add("LengthOverCap", false, SimFault::LengthOverCap(p.cap), false);
        }
    }
    return cases;
}

class ExchangeFaults : public Channel, public testing::WithParamInterface<FaultCase> { };

TEST_P(ExchangeFaults, FailCleanlyAndLeaveTheChannelUsable)
{
    const FaultCase& c = GetParam();
    unit.Script(SimBoard::Main, CommandOf(c.pattern), c.pattern.handler(), c.simFault);
    // Refusal is a unit setting, not part of the script. It is cleared again before the check
    // command so that command can connect.
    if (c.refused)
        unit.SetRefused(SimBoard::Main, true);
    Outputs outputs(folder);
    EXPECT_EQ(c.pattern.run(board, outputs), c.result);
    // Successful fault cases are judged by the result alone. Failed ones must leave every sentinel
    // in place.
    EXPECT_TRUE(c.result || c.pattern.untouched(outputs));
    if (c.refused)
        unit.SetRefused(SimBoard::Main, false);
    ExpectNextCommandWorks();
}

INSTANTIATE_TEST_SUITE_P(
    ControlBoard, ExchangeFaults, testing::ValuesIn(FaultCases()), [](const auto& p) { return p.param.name; });

struct JsonReplyCase {
    std::string name;
    std::string reply;
    bool result;
    friend std::ostream& operator<<(std::ostream& out, const JsonReplyCase& c) { return out << c.name; }
};

class JsonReplies : public Channel, public testing::WithParamInterface<JsonReplyCase> { };

TEST_P(JsonReplies, AreCheckedForErrorCodeAndMessage)
{
    const JsonReplyCase& c = GetParam();
    unit.Script(SimBoard::Main, kCommand, SimHandlers::TextReply(c.reply));
    nlohmann::json reply = "sentinel";
    // A nullptr request is serialised as "null", and that is the body the unit should receive.
    EXPECT_EQ(board.GenneralJsonControl(kCommand, nullptr, reply), c.result);
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    EXPECT_EQ(AsText(unit.Requests().front().bytes), "null");
    // On failure the reply keeps its sentinel. On success it holds the whole parsed reply, extra
    // keys such as Value included.
    EXPECT_EQ(reply, c.result ? nlohmann::json::parse(c.reply) : nlohmann::json("sentinel"));
}

// The only passing case has a numeric ErrorCode of 0 and a text ErrorMsg. A non-zero code, a
// missing or non-text message, a code given as text, a non-object, an empty body, broken JSON or
// invalid UTF-8 each fail.
INSTANTIATE_TEST_SUITE_P(GenneralJsonControl, JsonReplies,
    testing::Values(JsonReplyCase { "ErrorCodeZero", R"({"ErrorCode":0,"ErrorMsg":"","Value":[1,2]})", true },
        JsonReplyCase { "ErrorCodeThree", R"({"ErrorCode":3,"ErrorMsg":"busy"})", false },
        JsonReplyCase { "NoErrorMsg", R"({"ErrorCode":0})", false },
        JsonReplyCase { "ErrorMsgNotText", R"({"ErrorCode":0,"ErrorMsg":5})", false },
        JsonReplyCase { "ErrorCodeAsText", R"({"ErrorCode":"0","ErrorMsg":""})", false },
        JsonReplyCase { "NotAnObject", R"([0,""])", false }, JsonReplyCase { "SizeZero", "", false },
        JsonReplyCase { "DoesNotParse", R"({"ErrorCode":0,)", false },
        JsonReplyCase { "InvalidUtf8", "{\"ErrorCode\":0,\"ErrorMsg\":\"\xC3\x28\"}", false }),
    [](const auto& p) { return p.param.name; });

TEST_F(Channel, JsonRequestThatCannotBeSerialisedFailsWithoutConnecting)
{
    nlohmann::json reply;
    // "\xFF" is not valid UTF-8, so nlohmann::json cannot dump it. The call must fail, and no
    // request may reach the unit within 100 ms.
    EXPECT_FALSE(board.GenneralJsonControl(kCommand, { { "a", "\xFF" } }, reply));
    EXPECT_FALSE(unit.WaitForRequests(1, 100));
}

TEST_F(Channel, PayloadPointerWithLengthZeroSendsOnlyTheHeader)
{
    unit.Script(SimBoard::Main, kCommand, SimHandlers::NoReply(SimPayload::Bytes(0)));
    // A non-null pointer with length 0 sends no payload bytes, yet parameter 9 still travels in
    // the header.
    EXPECT_TRUE(board.ExchangeNoReply({ kCommand, 9, "abc", 0 }));
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    EXPECT_EQ(unit.Requests().front().parameter, 9);
    EXPECT_TRUE(unit.Requests().front().bytes.empty());
}

TEST_F(Channel, EmptyRepliesOfTheCountedPatterns)
{
    unit.Script(SimBoard::Main, kCommand, SimHandlers::CountedReply({}));
    Outputs o(folder);

    ASSERT_TRUE(board.ExchangeCounted({ kCommand, 0 }, o.text, o.length));
    ASSERT_NE(o.text, nullptr);
    EXPECT_EQ(o.length, 0);
    EXPECT_STREQ(o.text, "");

    int32_t length = -7;
    // An empty buffered reply reports length 0 and leaves the earlier file as it was.
    EXPECT_TRUE(board.ExchangeFileBuffered({ kCommand, 0 }, o.download, length));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(ScratchFolder::Read(o.download), kEarlier);

    // With Fail, an empty reply is an error, and the earlier file keeps its content.
    EXPECT_FALSE(board.ExchangeToFile({ kCommand, 0 }, o.download, ZqvEmptyFile::Fail));
    EXPECT_EQ(ScratchFolder::Read(o.download), kEarlier);

    // With Create, the same empty reply replaces the earlier file with an empty one.
    EXPECT_TRUE(board.ExchangeToFile({ kCommand, 0 }, o.download, ZqvEmptyFile::Create));
    EXPECT_TRUE(std::filesystem::exists(o.download));
    EXPECT_EQ(std::filesystem::file_size(o.download), 0u);

    EXPECT_TRUE(board.ExchangeIni({ kCommand, 0 }, o.ini));
    EXPECT_TRUE(o.ini.Sections().empty());
}

TEST_F(Channel, DownloadCutInTheMiddleKeepsTheEarlierFile)
{
    // ShortReply cuts the 70000-byte reply partway, so the download fails after some bytes have
    // already arrived.
    unit.Script(SimBoard::Main, kCommand, SimHandlers::CountedReply(kDownload), SimFault::ShortReply());
    Outputs o(folder);
    EXPECT_FALSE(board.ExchangeToFile({ kCommand, 0 }, o.download, ZqvEmptyFile::Create));
    EXPECT_TRUE(DownloadUntouched(o));
}

TEST_F(Channel, DownloadIntoAMissingFolderFails)
{
    unit.Script(SimBoard::Main, kCommand, SimHandlers::CountedReply(kDownload));
    // The target folder does not exist, so the file cannot be written. The channel must still
    // serve the next command.
    EXPECT_FALSE(board.ExchangeToFile({ kCommand, 0 }, folder / "missing/download.bin", ZqvEmptyFile::Create));
    ExpectNextCommandWorks();
}

TEST_F(Channel, FlashAcknowledgementZeroFails)
{
    unit.Script(SimBoard::Main, kCmdFlashRecoveryFileSystem, SimHandlers::FlashAcknowledgement(0));
    Outputs o(folder);
    EXPECT_FALSE(board.Flash(kCmdFlashRecoveryFileSystem, o.upload, ZqvFlashImage::FileSystem));
    ExpectNextCommandWorks();
}

TEST_F(Channel, LocalFilesThatCannotBeSentFailBeforeConnecting)
{
    ScratchFolder::Write(folder / "empty.bin", "");
    // ocr_base=../secret names a file outside the profile's folder, which profile listing rejects.
    ScratchFolder::Write(folder / "profile.ini", "[OCR]\nocr_base=../secret\n");
    // Each call fails on the local side: an empty image, a missing image, a folder given as the
    // image, a profile naming a file outside its folder, and a missing profile.
    EXPECT_FALSE(board.Flash(kCmdFlashProductionFileSystem, folder / "empty.bin", ZqvFlashImage::FileSystem));
    EXPECT_FALSE(board.Flash(kCmdFlashProductionFileSystem, folder / "missing.bin", ZqvFlashImage::FileSystem));
    EXPECT_FALSE(board.Flash(kCmdFlashProductionFileSystem, folder.Path().string(), ZqvFlashImage::FileSystem));
    EXPECT_FALSE(board.SetQztProfile(folder / "profile.ini"));
    EXPECT_FALSE(board.SetQztProfile(folder / "missing.ini"));
    EXPECT_FALSE(unit.WaitForRequests(1, 100));
}

TEST_F(Channel, CommandsFromSeveralThreadsRunOneAtATime)
{
    // Every thread sends counted commands with 70000-byte replies on the one shared board. Bytes
    // from two commands mixing on the channel would break a reply and lower that thread's count.
    unit.Script(SimBoard::Main, kCommand, SimHandlers::CountedReply(kDownload));
    constexpr int kThreads = 4;
    constexpr int kCommandsEach = 5;
    std::array<int, kThreads> good {};
    {
        // jthreads join when this block ends, so every count in good is final before it is
        // checked.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kCommandsEach; ++i) {
                    char* text = nullptr;
                    int32_t length = 0;
                    if (board.ExchangeCounted({ kCommand, 0 }, text, length)
                        && length == static_cast<int32_t>(kDownload.size()) && Bytes(text, text + length) == kDownload)
                        ++good[static_cast<std::size_t>(t)];
                    std::free(text);
                }
            });
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(good[static_cast<std::size_t>(t)], kCommandsEach) << "thread " << t;
}

// A transfer that keeps moving at 1 KiB/s or faster is never cut, however many receive time-outs it takes.
TEST_F(Channel, ReplyMovingAt2KiBPerSecondIsReceivedWhole)
{
    // 3000 bytes arriving at about 2 KiB/s take roughly 1.5 s, far longer than one 300 ms receive
    // wait.
    const Bytes reply = Pattern(3000);
    unit.Script(SimBoard::Main, kCommand, SimHandlers::CountedReply(reply), SimFault::Drip(50, 100));
    char* text = nullptr;
    int32_t length = 0;
    ASSERT_TRUE(board.ExchangeCounted({ kCommand, 0 }, text, length));
    EXPECT_EQ(Bytes(text, text + length), reply);
    std::free(text);
}

// The channel's own waits, with the unit keeping each connection open after its reply: a command ends
// after the 3000 ms peer-closed wait, whatever the memory under the channel held before.
TEST(DefaultTimeouts, CommandEndsAfterThePeerClosedWait)
{
    // The unit runs with index 2. The second board is reached through that index plus 3001, as
    // TalksToIndexPlus3001 also does.
    SimUnit unit(2);
    for (const SimBoard which : { SimBoard::Main, SimBoard::Second })
        unit.Script(which, kCommand, SimHandlers::FixedReply({ 4, 3, 2, 1 }), SimFault::Linger(20000));
    const auto run = [&](ZqvControlBoard& board) {
        std::array<uint8_t, 4> reply {};
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_TRUE(board.ExchangeFixed({ kCommand, 0 }, reply.data(), 4));
        const auto took = std::chrono::steady_clock::now() - begin;
        EXPECT_EQ(reply, (std::array<uint8_t, 4> { 4, 3, 2, 1 }));
        // 2900 to 6000 ms brackets the 3000 ms wait with room for scheduling. A wait taken from
        // the prior memory contents would fall outside this range.
        EXPECT_GE(took, std::chrono::milliseconds(2900));
        EXPECT_LT(took, std::chrono::milliseconds(6000));
    };
    // Memory that read as a wait of 0 ms or of 3 days before the channel was made.
    alignas(ZqvBrakmorControlBoard) std::array<std::byte, sizeof(ZqvBrakmorControlBoard)> storage;
    // The storage is filled once with 0x11 and later with zeros. Each board must therefore get its
    // waits from its constructor, not from what the memory held.
    storage.fill(std::byte { 0x11 });
    auto* main = new (storage.data()) ZqvControlBoard;
    main->SetAddress(unit.Address());
    run(*main);
    // An object made with placement new needs an explicit destructor call before its storage is
    // reused.
    main->~ZqvControlBoard();

    storage.fill(std::byte { 0x00 });
    auto* second = new (storage.data()) ZqvBrakmorControlBoard;
    // The second board takes the unit index plus 3001, in place of the main board's plain address.
    second->SetAddress(unit.Address(), 2 + 3001);
    run(*second);
    second->~ZqvBrakmorControlBoard();
}

TEST(SecondBoard, TalksToIndexPlus3001)
{
    SimUnit unit(2);
    unit.Script(SimBoard::Second, kCommand, SimHandlers::FixedReply({ 4, 3, 2, 1 }));
    ZqvBrakmorControlBoard board;
    board.SetTimeouts(ShortTimeouts());
    board.SetAddress(unit.Address(), 2 + 3001);
    std::array<uint8_t, 4> reply {};
    EXPECT_TRUE(board.ExchangeFixed({ kCommand, 0 }, reply.data(), 4));
    EXPECT_EQ(reply, (std::array<uint8_t, 4> { 4, 3, 2, 1 }));
    ASSERT_TRUE(unit.WaitForRequests(1, kWaitMs));
    // The unit records which listener took the request, which shows the board reached the second
    // one.
    EXPECT_EQ(unit.Requests().front().board, SimBoard::Second);
}

} // namespace
