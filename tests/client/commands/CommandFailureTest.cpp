// The failure table: every kind of exchange against every fault of the unit that applies to it. A failed
// command returns false, leaves its outputs as they were and frees the channel for the next command.
#include "client/ClientLimits.h"
#include "tests/client/commands/CommandTestSupport.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>

namespace {

using Writer = SimByteWriter;

// Each value is one way the unit can misbehave; PlayFault turns it into a scripted unit state, and
// FailureTable pairs it only with the exchange kinds where that misbehaviour can occur.
enum class Fault {
    Refused,
    CloseBeforeReply,
    ShortReply,
    NegativeLength,
    LengthOverCap,
    JsonErrorCode,
    JsonDoesNotParse,
};

// What a kind's call reports back: the export's return value, and whether every output it checked
// still holds the sentinel it was given before the call.
struct Outcome {
    bool result;
    // True when the outputs still hold their sentinels. Kinds with nothing to watch, such as
    // NoReply and FlashAcknowledgement, always report true.
    bool outputsKept;
};

// One shape of exchange, picked so that each failure path of the client runs at least once. The
// board and command id tell the unit where to apply the fault, and the handler gives the plain
// answer that the fault then distorts.
struct ExchangeKind {
    std::string name;
    SimBoard board;
    // The command the fault is scripted on. FailureTable also compares it with kCmdSetDayNightMode
    // and kCmdGetLogFile to decide which faults apply.
    int32_t id;
    std::function<SimHandler()> handler; // the unit's plain answer
    int32_t cap; // a counted reply's cap; 0 when the reply is not counted
    // Marks kinds whose reply is a JSON object with an ErrorCode. Only these kinds get the two
    // JSON faults.
    bool json;
    // Calls the export with outputs that hold sentinels.
    std::function<Outcome(void* handle, const TempFolder& folder)> call;
};

// Content written into the destination file before a download is attempted. After a failure the
// file must still read exactly this.
const std::string kEarlier = "the earlier file";

// The earlier file is still there, and nothing else beside it.
bool EarlierFileKept(const TempFolder& folder, const std::string& name)
{
    // Every entry in the folder is counted, not only the named file. A partial or temporary file
    // left beside the earlier one would raise the count to 2 and fail the check.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    return TempFolder::ReadFile(folder / name) == kEarlier && files == 1;
}

// Builds a fresh list on every call. FailureTable copies each kind into every row that applies to
// it.
std::vector<ExchangeKind> Kinds()
{
    // Returns a factory rather than a handler, so each kind.handler() call in PlayFault makes a
    // new handler. The payload is the number of bytes the unit should read after the 8-byte
    // header.
    const auto fixed = [](Bytes reply, std::size_t payload = 0) {
        return [=] { return SimHandlers::FixedReply(reply, SimPayload::Bytes(payload)); };
    };
    // Same as fixed, but the unit sends an int32 length before the bytes. This is the form whose
    // length the NegativeLength and LengthOverCap faults corrupt.
    const auto counted = [](Bytes reply, std::size_t payload = 0) {
        return [=] { return SimHandlers::CountedReply(reply, SimPayload::Bytes(payload)); };
    };
    const Bytes text = TextBytes("[Data]\r\nResponse=ok\r\n");
    const Bytes timeZone = TextBytes(R"({"ErrorCode":0,"ErrorMsg":"","TimeZone":"UTC"})");
    // Static so the capture-less call lambdas can refer to its address after Kinds returns. Its
    // address is a non-null pointer the client never allocated, which makes it usable as a
    // sentinel.
    static char marker = 'm';
    return {
        { "NoReply", SimBoard::Main, kCmdSetDayNightMode, fixed({}), 0, false,
            [](void* h, const TempFolder&) {
                // Nothing is returned except the result, so outputsKept is always true here.
                return Outcome { zqvOmbrelixClient_CtrlSetDayNightMode(h, 1), true };
            } },
        { "FixedInt32", SimBoard::Main, kCmdGetRecoveryMode, fixed(Writer().I32(1).Take()), 0, false,
            [](void* h, const TempFolder&) {
                // 777 is the sentinel; any write by the client on a failed path changes it.
                int value = 777;
                const bool result = zqvOmbrelixClient_CtrlGetRecoveryMode(h, value);
                return Outcome { result, value == 777 };
            } },
        { "FixedRecord", SimBoard::Main, kCmdGetRealtimeStatus, fixed(Bytes(1024, 1), 4), 0, false,
            [](void* h, const TempFolder&) {
                tagRealtimeStatus status;
                // Every byte is set to 0xEE, so every int32 field reads as 0xEEEEEEEE until the
                // client writes to it. iCameraStatus stands in for the whole record.
                std::memset(&status, 0xEE, sizeof status);
                const bool result = zqvOmbrelixClient_CtrlGetRealtimeStatus(h, &status);
                // The reply is 1024 bytes of value 1 and the request carries 4 payload bytes. If
                // any of the reply were copied, iCameraStatus would no longer hold the fill
                // pattern.
                return Outcome { result, status.iCameraStatus == static_cast<int32_t>(0xEEEEEEEE) };
            } },
        { "TextBlock", SimBoard::Main, kCmdGetAppName, fixed(Writer().Text("app", 32).Take()), 0, false,
            [](void* h, const TempFolder&) {
                char out[32];
                // The first and last bytes of the 32-byte block are checked. This catches both a
                // copy that starts at the front and one that writes a terminator at the end.
                std::memset(out, 'S', sizeof out);
                const bool result = zqvOmbrelixClient_CtrlGetAppName(h, out);
                return Outcome { result, out[0] == 'S' && out[31] == 'S' };
            } },
        { "CountedText", SimBoard::Main, kCmdGetLineupIni, counted(text), kMaxTextReplySize, false,
            [](void* h, const TempFolder&) {
                char* out = nullptr;
                // -7 cannot be a real length, so any assignment on a failed path shows up.
                int length = -7;
                const bool result = zqvOmbrelixClient_CtrlGetLineupIni(h, out, length);
                return Outcome { result, out == nullptr && length == -7 };
            } },
        // A failure leaves the text null here too, whatever the pointer held before.
        { "CountedTextExact", SimBoard::Main, kCmdGetNetworkInfoText, counted(text), kMaxTextReplySize, false,
            [](void* h, const TempFolder&) {
                // Starts non-null, so the check after the call proves the failure path nulls the
                // pointer rather than leaving it as it was.
                char* out = &marker;
                int length = -7;
                const bool result = zqvOmbrelixClient_CtrlGetNetworkInfo(h, out, length);
                return Outcome { result, out == nullptr && length == -7 };
            } },
        { "StreamedFile", SimBoard::Main, kCmdGetLogFile, counted(Pattern(70000)), 0, false,
            [](void* h, const TempFolder& folder) {
                // The destination already exists. A failed 70000-byte streamed download must
                // neither overwrite it nor leave anything else in the folder.
                TempFolder::WriteFile(folder / "unit.log", kEarlier);
                std::string path = (folder / "unit.log").string();
                const bool result = zqvOmbrelixClient_CtrlGetLogFile(h, path.data());
                return Outcome { result, EarlierFileKept(folder, "unit.log") };
            } },
        { "BufferedFile", SimBoard::Main, kCmdGetLunvaleSettingFile, counted(Pattern(70000)), kMaxBufferedFileSize,
            false,
            [](void* h, const TempFolder& folder) {
                TempFolder::WriteFile(folder / "lunvale.ini", kEarlier);
                std::string path = (folder / "lunvale.ini").string();
                const bool result = zqvOmbrelixClient_CtrlGetLunvaleSettingFile(h, path.data());
                return Outcome { result, EarlierFileKept(folder, "lunvale.ini") };
            } },
        { "RecordText", SimBoard::Main, kCmdGetJQWCenterConfig,
            counted(TextBytes("[JQWCenterConfig]\r\nm_iEnable=1\r\n")), kMaxTextReplySize, false,
            [](void* h, const TempFolder&) {
                // 5 and 6 are the sentinels for the two fields. The RecordText reply would set
                // m_iEnable to 1.
                JQWCenterConfig record { 5, 6 };
                const bool result = zqvOmbrelixClient_CtrlGetJQWCenterConfig(h, record);
                return Outcome { result, record.m_iEnable == 5 && record.m_iListenPort == 6 };
            } },
        { "ZoneList", SimBoard::Main, kCmdGetZoneList, counted(TextBytes("[ZqvZone]\r\niNumZone=0\r\n")),
            kMaxTextReplySize, false,
            [](void* h, const TempFolder&) {
                // The pointer starts at the marker, which is not a zone array. It must still point
                // there after a failure, unlike the CountedTextExact kind.
                ZqvZone* zones = reinterpret_cast<ZqvZone*>(&marker);
                int count = -7;
                const bool result = zqvOmbrelixClient_CtrlGetZoneList(h, 0, zones, count);
                return Outcome { result, zones == reinterpret_cast<ZqvZone*>(&marker) && count == -7 };
            } },
        { "CapturedPicture", SimBoard::Main, kCmdCaptureRawFrame, counted(Pattern(5000)), kMaxCapturedPictureSize,
            false,
            [](void* h, const TempFolder&) {
                // The only output is the returned frame, so a non-null frame counts as success. A
                // failure must return null.
                ZqvVideoFrame* frame = zqvOmbrelixClient_CtrlCaptureRawFrame(h, 0);
                zqvOmbrelixClient_DeleteLiveVideoFrame(frame);
                return Outcome { frame != nullptr, true };
            } },
        { "Json", SimBoard::Main, kCmdGetTimeZone, counted(timeZone), kMaxTextReplySize, true,
            [](void* h, const TempFolder&) {
                // Unlike CountedTextExact, a failed JSON text call leaves the pointer at the
                // marker. The check requires both the pointer and the length to be kept.
                char* out = &marker;
                int length = -7;
                const bool result = zqvOmbrelixClient_CtrlGetTimeZone(h, out, length);
                return Outcome { result, out == &marker && length == -7 };
            } },
        { "SecondBoardIni", SimBoard::Second, kCmdBrakmorQueryM0, counted(text, 25), kMaxTextReplySize, false,
            [](void* h, const TempFolder&) {
                // The client wraps this request into an INI text of 25 bytes, which is the payload
                // size scripted for this kind.
                char request[] = "get lux";
                char response[256];
                std::memset(response, 'S', sizeof response);
                const bool result = zqvOmbrelixClient_CtrlBrakmor_QueryM0(h, request, response);
                // The response buffer is 256 bytes filled with 'S'. Both ends must survive a
                // failed exchange.
                return Outcome { result, response[0] == 'S' && response[255] == 'S' };
            } },
        { "FlashAcknowledgement", SimBoard::Main, kCmdFlashRecoveryKernel,
            [] { return SimHandlers::FlashAcknowledgement(1); }, 0, false,
            [](void* h, const TempFolder& folder) {
                // A real file exists so that the call gets as far as the unit before the fault
                // applies. The kind still reports outputsKept as true because it has no outputs.
                TempFolder::WriteFile(folder / "kernel.bin", "kernel image");
                std::string path = (folder / "kernel.bin").string();
                return Outcome { zqvOmbrelixClient_CtrlFlashRecoveryKernel(h, path.data()), true };
            } },
    };
}

// One parameterised case: an exchange kind under one fault. The name is "kind_fault", such as
// "Json_JsonErrorCode", and is used both as the gtest case name and when printing.
struct FailureRow {
    std::string name;
    ExchangeKind kind;
    Fault fault;
    friend std::ostream& operator<<(std::ostream& out, const FailureRow& row) { return out << row.name; }
};

std::vector<FailureRow> FailureTable()
{
    // Pairs each fault with the name used in the row and with a predicate that decides which kinds
    // the fault can hit.
    struct Applies {
        Fault fault;
        const char* name;
        std::function<bool(const ExchangeKind&)> to;
    };
    // The NoReply kind expects no reply, so it has no reply that could be cut short or closed
    // early.
    const auto replies = [](const ExchangeKind& k) { return k.id != kCmdSetDayNightMode; };
    // A refused connection applies to every kind. NegativeLength applies to capped counted replies
    // and to the uncapped streamed log file. LengthOverCap needs a cap to exceed. The JSON faults
    // apply only to JSON kinds.
    const Applies faults[] = {
        { Fault::Refused, "Refused", [](const ExchangeKind&) { return true; } },
        { Fault::CloseBeforeReply, "ClosedBeforeTheReply", replies },
        { Fault::ShortReply, "ShortReply", replies },
        { Fault::NegativeLength, "NegativeLength",
            [](const ExchangeKind& k) { return k.cap > 0 || k.id == kCmdGetLogFile; } },
        { Fault::LengthOverCap, "LengthOverTheCap", [](const ExchangeKind& k) { return k.cap > 0; } },
        { Fault::JsonErrorCode, "JsonErrorCode", [](const ExchangeKind& k) { return k.json; } },
        { Fault::JsonDoesNotParse, "JsonDoesNotParse", [](const ExchangeKind& k) { return k.json; } },
    };
    std::vector<FailureRow> rows;
    for (const ExchangeKind& kind : Kinds()) {
        for (const Applies& fault : faults) {
            // Kinds form the outer loop, so the rows of one kind are grouped together in fault
            // order.
            if (fault.to(kind))
                rows.push_back({ kind.name + "_" + fault.name, kind, fault.fault });
        }
    }
    return rows;
}

// Takes the unit, the client handle and the temporary folder from CommandTest, so each row runs
// against a fresh unit and client.
class CommandFailure : public CommandTest, public testing::WithParamInterface<FailureRow> {
protected:
    // Scripts the kind's command with the row's fault.
    void PlayFault(const FailureRow& row)
    {
        // Copies nothing; the kind lives inside the row that GetParam holds for the whole test.
        const ExchangeKind& kind = row.kind;
        switch (row.fault) {
        case Fault::Refused:
            // Refusal is a state of the whole board rather than a script for one command. The test
            // body must clear it before the next command.
            unit.SetRefused(kind.board, true);
            break;
        case Fault::CloseBeforeReply:
            // For every scripted fault, the unit runs the kind's normal handler, and the fault
            // changes what reaches the client.
            unit.Script(kind.board, kind.id, kind.handler(), SimFault::CloseBeforeReply());
            break;
        case Fault::ShortReply:
            unit.Script(kind.board, kind.id, kind.handler(), SimFault::ShortReply());
            break;
        case Fault::NegativeLength:
            // -1 is sent as the reply's int32 length in place of the true count.
            unit.Script(kind.board, kind.id, kind.handler(), SimFault::NegativeLength(-1));
            break;
        case Fault::LengthOverCap:
            // The cap is passed so the unit can send a length above it. This only happens for rows
            // with cap above 0.
            unit.Script(kind.board, kind.id, kind.handler(), SimFault::LengthOverCap(kind.cap));
            break;
        case Fault::JsonErrorCode:
            // A reply that parses but reports a non-zero ErrorCode, so the client must treat a
            // well-formed reply as a failure.
            unit.Script(
                kind.board, kind.id, SimHandlers::TextReply(R"({"ErrorCode":3,"ErrorMsg":"busy","TimeZone":"UTC"})"));
            break;
        case Fault::JsonDoesNotParse:
            // The JSON text stops after a key, so parsing fails before any member can be read.
            unit.Script(kind.board, kind.id, SimHandlers::TextReply(R"({"ErrorCode":0,"TimeZone":)"));
            break;
        }
    }

    // A plain command of the same board runs normally.
    void ExpectNextCommandWorks(SimBoard board)
    {
        // The unit is given a 20-byte version block for this board. A leftover fault or a held
        // channel would make this call fail.
        unit.Script(board, kCmdGetVersionInfo, SimHandlers::FixedReply(Writer().Text("1.0", 20).Take()));
        char version[20] = {};
        // Each board has its own version export. The second board's export is used when the row's
        // kind ran on the second board.
        EXPECT_TRUE(board == SimBoard::Main ? zqvOmbrelixClient_CtrlGetVersionInfo(handle, version)
                                            : zqvOmbrelixClient_CtrlBrakmor_GetGetVersionInfo(handle, version));
        EXPECT_STREQ(version, "1.0");
    }
};

TEST_P(CommandFailure, FailsKeepsTheOutputsAndFreesTheChannel)
{
    // The row is taken by reference from the parameter that gtest keeps for the duration of the
    // test.
    const FailureRow& row = GetParam();
    // The fault must be scripted before the call, because the call connects at once.
    PlayFault(row);
    const Outcome outcome = row.kind.call(handle, folder);
    EXPECT_FALSE(outcome.result);
    EXPECT_TRUE(outcome.outputsKept);
    // Refusal is cleared only after the failed call, so the follow-up command can connect to the
    // same board.
    if (row.fault == Fault::Refused)
        unit.SetRefused(row.kind.board, false);
    // Runs after the failed command returns, showing that the failure did not leave the channel to
    // this board unusable.
    ExpectNextCommandWorks(row.kind.board);
}

// ValuesIn copies the table once at registration. The name lambda returns the row name, so each
// case reads as kind_fault.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandFailure, testing::ValuesIn(FailureTable()), [](const auto& p) { return p.param.name; });

} // namespace
