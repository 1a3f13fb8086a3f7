/*
 * Tests UnitSession against a simulated unit: which commands Open sends and when it asks before
 * taking over another connection, then starting streams, reading the identity and status, and
 * closing. It also tests the order in which SessionRunner runs its jobs. The fixture scripts fixed
 * replies on the unit's main board. Commands waits for a given number of requests, returns their
 * ids in order and clears them, so each check sees only the commands sent since the last one.
 */
#include "console/session/UnitSession.h"
#include "console/session/SessionRunner.h"
#include "platform/PrivateProfile.h"

#include "sim/SimByteWriter.h"
#include "sim/SimCommandIds.h"
#include "sim/SimUnit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<uint8_t> RealtimeStatus(uint32_t video)
{
    // The first value is the one the Open cases vary: 0 leads to no question, and the nonzero
    // value below leads to one.
    return SimByteWriter().U32(video).U32(0).I32(24).I32(12).I32(3).I32(9).Zeros(1000).Take();
}

struct OpenCase {
    const char* name;
    std::optional<int32_t> recoveryMode; // none: the probe fails
    std::optional<std::vector<uint8_t>> realtime; // none: the status read fails
    bool kick;
    UnitSession::OpenResult result;
    std::vector<int32_t> commands;
    bool asked;
};

std::ostream& operator<<(std::ostream& out, const OpenCase& c)
{
    return out << c.name;
}

class UnitSessionTest : public ::testing::Test {
protected:
    void Script(const OpenCase& c)
    {
        // When a case has no value, the command is left unscripted, so it gets no reply and fails.
        if (c.recoveryMode)
            unit.Script(SimBoard::Main, kCmdGetRecoveryMode,
                SimHandlers::FixedReply(SimByteWriter().I32(*c.recoveryMode).Take()));
        if (c.realtime)
            unit.Script(
                SimBoard::Main, kCmdGetRealtimeStatus, SimHandlers::FixedReply(*c.realtime, SimPayload::Bytes(4)));
        // These commands get no reply; the request log alone shows whether they were sent.
        for (const int32_t command : { kCmdKickCurrentSession, kCmdEnableAimingToolMode, kCmdChangeLiveVideoType })
            unit.Script(SimBoard::Main, command, SimHandlers::NoReply());
        unit.Script(
            SimBoard::Main, kCmdGetAppName, SimHandlers::FixedReply(SimByteWriter().Text("LaneUnit", 32).Take()));
        unit.Script(
            SimBoard::Main, kCmdGetVersionInfo, SimHandlers::FixedReply(SimByteWriter().Text("2.4.1", 20).Take()));
        unit.Script(SimBoard::Main, kCmdGetStatus,
            SimHandlers::FixedReply(SimByteWriter().I32(7).I32(8).I32(25).I32(12).Take(), SimPayload::Bytes(0)));
    }

    std::vector<int32_t> Commands(std::size_t count)
    {
        // The wait's result is ignored, so a missing request shows up as a shorter list in the
        // comparison.
        unit.WaitForRequests(count, 5000);
        std::vector<int32_t> commands;
        for (const SimRequest& request : unit.Requests())
            commands.push_back(request.command);
        unit.ClearRequests();
        return commands;
    }

    TempFolder folder;
    SimUnit unit;
};

class UnitSessionOpenTest : public UnitSessionTest, public ::testing::WithParamInterface<OpenCase> { };

TEST_P(UnitSessionOpenTest, OpenProbesAndAsksBeforeTakingOverAnotherSession)
{
    const OpenCase& c = GetParam();
    Script(c);
    UnitSession session(folder.Path());
    bool asked = false;
    const auto result = session.Open(unit.Address(), 0, [&](const std::string& question) {
        asked = true;
        EXPECT_NE(question.find("Do you want to kick this connection?"), std::string::npos);
        // The callback's answer decides whether the other connection is kicked.
        return c.kick;
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(Commands(c.commands.size()), c.commands);
    EXPECT_NE(session.Handle(), nullptr) << "kept whatever the result";
    EXPECT_EQ(session.Context().address, unit.Address());
}

INSTANTIATE_TEST_SUITE_P(Table, UnitSessionOpenTest,
    ::testing::Values(OpenCase { "NoOtherSession", 0, RealtimeStatus(0), false, UnitSession::OpenResult::Ready,
                          { kCmdGetRecoveryMode, kCmdGetRealtimeStatus }, false },
        OpenCase { "RecoveryModeSkipsTheCheck", 1, std::nullopt, false, UnitSession::OpenResult::Ready,
            { kCmdGetRecoveryMode }, false },
        OpenCase { "OtherSessionKicked", 0, RealtimeStatus(0x0100000A), true, UnitSession::OpenResult::Ready,
            { kCmdGetRecoveryMode, kCmdGetRealtimeStatus, kCmdKickCurrentSession }, true },
        OpenCase { "OtherSessionKept", 0, RealtimeStatus(0x0100000A), false, UnitSession::OpenResult::SessionKept,
            { kCmdGetRecoveryMode, kCmdGetRealtimeStatus }, true },
        OpenCase { "ProbeFails", std::nullopt, RealtimeStatus(0), false, UnitSession::OpenResult::Unreachable,
            { kCmdGetRecoveryMode }, false },
        OpenCase { "StatusFails", 0, std::nullopt, false, UnitSession::OpenResult::StatusUnreadable,
            { kCmdGetRecoveryMode, kCmdGetRealtimeStatus }, false }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UnitSessionTest, StartReadAndCloseOnTheOpenedHandle)
{
    // Recovery mode 1 makes Open send only the probe, hence Commands(1) below.
    Script({ "", 1, std::nullopt, false, {}, {}, false });
    UnitSession session(folder.Path());
    ASSERT_EQ(
        session.Open(unit.Address(), 0, [](const std::string&) { return false; }), UnitSession::OpenResult::Ready);
    Commands(1);

    session.StartStreams(true);
    EXPECT_EQ(Commands(2), (std::vector<int32_t> { kCmdEnableAimingToolMode, kCmdChangeLiveVideoType }));
    // StartStreams stores the unit's address in Config.ini in the session folder.
    EXPECT_EQ(GetPrivateProfileString("IP", "IP", "", 256, folder / "Config.ini"), unit.Address());
    // The identity joins the app name and the version with " - ".
    EXPECT_EQ(session.ReadIdentity(), "LaneUnit - 2.4.1");
    const std::optional<tagVarnixSDStatus> status = session.ReadStatus();
    ASSERT_TRUE(status.has_value());
    // 25 is the third value of the scripted status reply.
    EXPECT_EQ(status->iCameraFramerate, 25);

    // The connection closes before the reply, so the read gives no status.
    unit.SetFault(SimBoard::Main, kCmdGetStatus, SimFault::CloseBeforeReply());
    EXPECT_FALSE(session.ReadStatus().has_value());
    session.Close();
    EXPECT_EQ(session.Handle(), nullptr);
    EXPECT_FALSE(session.ReadStatus().has_value()) << "no handle, no command";
}

// The runner keeps the posted order, and a question its job waits on ends with the answer or the cancel.
TEST(SessionRunnerTest, RunsJobsInOrderAndAQuestionEndsWithItsAnswerOrCancel)
{
    TempFolder folder;
    SessionRunner runner(folder.Path());
    ASSERT_TRUE(runner.Start());
    AnswerGate answered;
    AnswerGate cancelled;
    std::vector<int> order;
    std::atomic<int> done { 0 };
    // Jobs run on the runner's thread in posted order; this one blocks until answered gets its
    // answer, and only then does the next one wait on cancelled.
    runner.Post([&](UnitSession&) { order.push_back(answered.Wait() ? 1 : -1); });
    runner.Post([&](UnitSession&) { order.push_back(cancelled.Wait() ? 2 : -2); });
    runner.Post([&](UnitSession&) { done = 1; });
    answered.Answer(true);
    cancelled.Cancel();
    // done is atomic and set only by the last job, so once it reads 1 both earlier writes to order
    // are visible here.
    while (done == 0)
        std::this_thread::yield();
    // The answer true gives 1, and the cancel makes Wait return false, which gives -2.
    EXPECT_EQ(order, (std::vector<int> { 1, -2 }));
    EXPECT_TRUE(cancelled.IsCancelled());
}

} // namespace
