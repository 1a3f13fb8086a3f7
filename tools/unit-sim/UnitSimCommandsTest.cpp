/*
 * Drives the scripted commands over real loopback connections. Each case lists exchanges, and each
 * exchange opens a client to the board's control port, sends hand-built bytes and compares
 * everything the unit writes before closing with the expected bytes. The fixture builds a
 * temporary data folder, a UnitSimState on it and a SimUnit at index 2, then installs the command
 * table, so each reply comes from the state's defaults.
 */
#include "UnitSimCommands.h"
#include "SimTestClient.h"
#include "SimUnit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The unit is allowed 10 s to read, so a unit waiting for bytes that were never sent is still open
// when the 2 s read ends, and ClosedByPeer fails instead of the unit closing on time-out.
constexpr int kReplyWaitMs = 2000; // shorter than the unit's read time-out: a unit waiting for more fails
constexpr int kUnitReadTimeoutMs = 10000;
constexpr int32_t kIndex = 2;
constexpr int kFps = 25;

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Wire bytes written out by hand: little-endian words, texts, zero-filled text blocks.
Bytes Words(std::initializer_list<int32_t> words)
{
    Bytes bytes;
    for (const int32_t word : words) {
        const auto u = static_cast<uint32_t>(word);
        bytes.insert(bytes.end(),
            { static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                static_cast<uint8_t>(u >> 24) });
    }
    return bytes;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Block(const std::string& text, std::size_t width)
{
    Bytes bytes = Text(text);
    bytes.resize(width, 0);
    return bytes;
}

Bytes Counted(const std::string& text)
{
    // A length word comes first, then the text; kJsonOk has 29 characters, so it starts 1D 00 00
    // 00.
    return Words({ static_cast<int32_t>(text.size()) }) + Text(text);
}

Bytes Request(int32_t command, int32_t parameter, const Bytes& payload = {})
{
    return Words({ command, parameter }) + payload;
}

Bytes JsonRequest(int32_t command, const std::string& json)
{
    // The parameter word carries the JSON's length, 22 for {"CamID":2,"Enable":1}.
    return Request(command, static_cast<int32_t>(json.size()), Text(json));
}

const std::string kJsonOk = R"({"ErrorCode":0,"ErrorMsg":""})";

// One command connection: what the client sends and what the unit must answer before closing.
struct Exchange {
    SimBoard board;
    Bytes request;
    Bytes reply;
};

struct CommandCase {
    std::string name;
    std::vector<Exchange> exchanges; // in order, each on a connection of its own
    friend std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }
};

class UnitSimCommandsTest : public testing::TestWithParam<CommandCase> {
protected:
    UnitSimCommandsTest() { UnitSimCommands::Install(unit, state.Context()); }

    static UnitSimOptions Options(const TempFolder& folder)
    {
        UnitSimOptions options;
        options.index = kIndex;
        options.width = 64;
        options.height = 48;
        options.fps = kFps;
        options.dataFolder = folder.Path().string();
        return options;
    }

    Bytes Exchange(SimBoard board, const Bytes& request)
    {
        SimTestClient client(unit.Address(), unit.ControlPort(board));
        EXPECT_TRUE(client.Connected());
        EXPECT_TRUE(client.Send(request));
        Bytes reply = client.ReadUntilClosed(kReplyWaitMs);
        EXPECT_TRUE(client.ClosedByPeer(0)) << "the unit still waits after " << reply.size() << " bytes";
        return reply;
    }

    // Members are built in order: the folder before the state that uses its path, and the unit
    // last; the constructor body installs the commands once all three exist, and the unit is
    // destroyed first.
    TempFolder folder;
    UnitSimState state { Options(folder) };
    SimUnit unit { kIndex, SimSettings { kUnitReadTimeoutMs, 5000, 60000, false } };
};

TEST_P(UnitSimCommandsTest, AnswersFromItsState)
{
    for (const auto& [board, request, reply] : GetParam().exchanges)
        EXPECT_EQ(Exchange(board, request), reply) << "command " << (request[0] | request[1] << 8);
}

std::vector<CommandCase> Cases()
{
    constexpr SimBoard Main = SimBoard::Main;
    // Header-only commands send just the command and parameter words; the kick and live video type
    // exchanges expect an empty reply, so the unit must close without writing, and 7105 sends the
    // camera index as its four request bytes.
    return {
        { "RecoveryMode", { { Main, Request(4025, 0), Words({ 0 }) } } },
        { "RealtimeStatusWithNoOtherSession",
            { { Main, Request(7105, 1024, Words({ kIndex })), Words({ 0, 0, kFps, kFps, 1, 0 }) + Bytes(1000, 0) } } },
        { "KickAndLiveVideoTypeAreValues", { { Main, Request(4069, kIndex), {} }, { Main, Request(3002, 1), {} } } },
        { "ApplicationNameAndVersion",
            { { Main, Request(40, 0), Block("unit-sim", 32) }, { Main, Request(29, 0), Block("1.0.0", 20) } } },
        { "AimingToolModeJson",
            { { Main, JsonRequest(7104, R"({"CamID":2,"Enable":1})"), Counted(kJsonOk) },
                { Main, JsonRequest(7104, "null"), Counted(R"({"ErrorCode":1,"ErrorMsg":"Missing number CamID"})") },
                { Main, JsonRequest(7104, "{"), Counted(R"({"ErrorCode":1,"ErrorMsg":"Invalid JSON request"})") } } },
        { "Status", { { Main, Request(4044, kIndex), Words({ 0, 0, kFps, kFps }) } } },
    };
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnitSimCommandsTest, testing::ValuesIn(Cases()), [](const auto& p) { return p.param.name; });

} // namespace
