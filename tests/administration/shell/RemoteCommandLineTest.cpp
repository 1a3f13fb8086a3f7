/*
 * Tests RemoteCommandLine, which sends one shell line to a unit and hands the output back in
 * chunks through a bounded set of buffers. RecordingRunner subclasses it to log each output,
 * finished and error notification in order under a mutex. A condition variable lets a test block
 * until the events it needs have arrived, while GetOutput drains the buffered chunks. The fixture
 * scripts the simulated unit's answer per line. The tests cover the request format, output ended
 * with or without a 0 byte, back-pressure from a slow reader, synchronous runs, refusal while
 * busy, connection failures, time-outs and the internet probe.
 */
#include "administration/shell/RemoteCommandLine.h"
#include "administration/shell/ShellLines.h"
#include "sim/SimCommandIds.h"
#include "sim/SimShellCommand.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Records the notifications in order, as the owner's queue would hold them.
class RecordingRunner : public RemoteCommandLine {
public:
    using RemoteCommandLine::RemoteCommandLine;
    // The run is stopped before m_mutex and m_events are destroyed, because the notification
    // overrides write to them.
    ~RecordingRunner() override { Stop(); }

    std::vector<std::string> Events() const
    {
        const std::lock_guard lock(m_mutex);
        return m_events;
    }
    // Waits until count events with this text arrived.
    bool WaitFor(const std::string& event, std::size_t count = 1)
    {
        std::unique_lock lock(m_mutex);
        // The predicate counts matching events, so an event that repeats, such as "output", can be
        // awaited count times. It returns false if 20 seconds pass first.
        return m_changed.wait_for(lock, std::chrono::seconds(20),
            [&] { return static_cast<std::size_t>(std::count(m_events.begin(), m_events.end(), event)) >= count; });
    }
    // Waits until more than known events arrived.
    bool WaitForMore(std::size_t known)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_events.size() > known; });
    }
    // Everything the line printed, one chunk per output notification.
    std::string TakeAll()
    {
        std::string all;
        std::string chunk;
        // GetOutput fills chunk and returns false once no buffered chunk is left, so this loop
        // empties the buffers.
        while (GetOutput(chunk))
            all += chunk;
        return all;
    }

protected:
    void OnOutput(void*) override { Add("output"); }
    void OnFinished(void*) override { Add("finished"); }
    void OnError(const std::string& text, void*) override { Add("error: " + text); }

private:
    void Add(std::string event)
    {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        // notify_all wakes every waiter, and each one re-checks its own predicate under the lock.
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
};

// Builds n letters that change from byte to byte, so neighbouring 700-byte chunks hold different
// text and a lost or reordered chunk makes the result differ. For example, bytes 0, 1 and 26 are
// 'a', 'h' and 'b'.
std::string Pattern(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return text;
}

class RemoteCommandLineTest : public ::testing::Test {
protected:
    void TearDown() override { unit.Stop(); }

    void Script(SimShellScript script)
    {
        unit.Script(SimBoard::Main, kCmdRemoteCommandLine, SimShellCommand::Handler(std::move(script)));
    }
    void Script(const std::string& line, SimShellOutput output)
    {
        SimShellScript script;
        script.Set(line, std::move(output));
        Script(std::move(script));
    }
    // Returns the matching events themselves; the callers only use the size.
    std::vector<std::string> Count(const RecordingRunner& runner, const std::string& event)
    {
        std::vector<std::string> found;
        for (const auto& e : runner.Events()) {
            if (e == event)
                found.push_back(e);
        }
        return found;
    }

    SimUnit unit;
};

TEST_F(RemoteCommandLineTest, SendsTheLineAndDeliversItsOutput)
{
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        std::string output;
        bool finishedByZero;
    } cases[] = {
        { "nothing printed", {}, "", false },
        { "a single 0 byte", { std::string(1, '\0') }, "", true },
        { "letters then 0", { std::string("abc\0", 4) }, "abc", true },
        { "plain text", { "line one\n", "line two\n" }, "line one\nline two\n", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 0-ended output keeps the connection open after it: only the 0 byte may end the run.
        Script("ls -l 'x y'", { c.chunks, 0, false, c.finishedByZero });
        RecordingRunner runner;
        runner.SetTarget(unit.Address());
        // The false flag makes Execute return at once, so the test waits for the finished event.
        ASSERT_TRUE(runner.Execute("ls -l 'x y'", nullptr, false));
        ASSERT_TRUE(runner.WaitFor("finished"));
        // Finished must come after every output notification.
        EXPECT_EQ(runner.Events().back(), "finished");
        EXPECT_EQ(runner.TakeAll(), c.output);
        EXPECT_FALSE(runner.IsRunning());
        runner.Stop();
        // The runner is stopped and the requests cleared, so the next case starts with nothing
        // left over from this one.
        unit.ClearRequests();
    }
    ASSERT_TRUE(unit.WaitUntilSettled(5000));
}

TEST_F(RemoteCommandLineTest, RequestHasTheCommandIdTheLengthAndTheLine)
{
    Script("uname -a", { { "Linux\n" }, 0, false });
    RecordingRunner runner;
    runner.SetTarget(unit.Address());
    // The true flag makes Execute return only after the run ended.
    ASSERT_TRUE(runner.Execute("uname -a", nullptr, true));
    ASSERT_TRUE(unit.WaitForRequests(1, 5000));
    const auto requests = unit.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, kCmdRemoteCommandLine);
    // The parameter carries the line's length: "uname -a" is 8 bytes, and the bytes are the line
    // with no 0 after it.
    EXPECT_EQ(requests[0].parameter, 8);
    EXPECT_EQ(std::string(requests[0].bytes.begin(), requests[0].bytes.end()), "uname -a");
    EXPECT_EQ(runner.TakeAll(), "Linux\n");
}

TEST_F(RemoteCommandLineTest, SlowOwnerLosesNothingAndHoldsAtMostFiveChunks)
{
    // 8 * 1024 + 333 = 8525 bytes in 700-byte pieces gives 13 chunks, the last one 125 bytes.
    const std::string output = Pattern(8 * 1024 + 333);
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < output.size(); at += 700)
        chunks.push_back(output.substr(at, 700));
    Script("cat big", { chunks, 0, false });
    RecordingRunner runner;
    runner.SetTarget(unit.Address());
    ASSERT_TRUE(runner.Execute("cat big", nullptr, false));
    // The owner takes nothing until the worker has filled every buffer.
    ASSERT_TRUE(runner.WaitFor("output", RemoteCommandLine::kBufferCount));
    std::string received;
    std::string chunk;
    std::size_t taken = 0;
    // Each pass takes one chunk, or stops once finished is the last event and nothing is buffered,
    // or else blocks until a new event arrives. The bound checks that announced but untaken chunks
    // never exceed kBufferCount.
    for (;;) {
        const auto events = runner.Events();
        const auto outputs = static_cast<std::size_t>(std::count(events.begin(), events.end(), "output"));
        EXPECT_LE(outputs, taken + RemoteCommandLine::kBufferCount); // a chunk may be taken before its event
        if (runner.GetOutput(chunk)) {
            EXPECT_LE(chunk.size(), RemoteCommandLine::kBufferBytes);
            received += chunk;
            ++taken;
        } else if (!events.empty() && events.back() == "finished") {
            break;
        } else {
            ASSERT_TRUE(runner.WaitForMore(events.size()));
        }
    }
    EXPECT_EQ(received, output);
    // Each output notification matches exactly one taken chunk.
    EXPECT_EQ(Count(runner, "output").size(), taken);
}

TEST_F(RemoteCommandLineTest, SynchronousRunDrainsOutputInOrder)
{
    // 7 * 1024 + 3 = 7171 bytes, sent as a 3000-byte chunk and a 4171-byte chunk.
    const std::string output = Pattern(7 * 1024) + "\n0\n";
    Script("apply; echo $?", { { output.substr(0, 3000), output.substr(3000) }, 0, false });
    RecordingRunner runner;
    runner.SetTarget(unit.Address());
    ASSERT_TRUE(runner.Execute("apply; echo $?", nullptr, true));
    // With the synchronous flag, the run has ended when Execute returns and all output waits in
    // order in the buffers.
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.TakeAll(), output);
    EXPECT_EQ(runner.Events().back(), "finished");
}

TEST_F(RemoteCommandLineTest, RefusesALineWhileOneRunsAndTakesTheNextFromTheFinishedMessage)
{
    SimShellScript script;
    // The tail line keeps printing until it is stopped; "true" prints "0\n" once.
    script.Set("tail -f log", { { "tick\n" }, 20, true });
    script.Set("true", { { "0\n" }, 0, false });
    Script(std::move(script));
    RecordingRunner runner;
    runner.SetTarget(unit.Address());
    ASSERT_TRUE(runner.Execute("tail -f log", nullptr, false));
    ASSERT_TRUE(runner.WaitFor("output"));
    // A second Execute during a run returns false and leaves the first run going.
    EXPECT_FALSE(runner.Execute("true", nullptr, false));
    EXPECT_TRUE(runner.IsRunning());
    runner.Stop();
    EXPECT_FALSE(runner.IsRunning());
    // Stopping reports no error; the finished message comes last.
    EXPECT_EQ(runner.Events().back(), "finished");
    EXPECT_TRUE(Count(runner, "error: " + std::string(kRunnerExchangeTexts.connect)).empty());

    // Started as soon as the finished message is seen, without waiting for anything else.
    const std::size_t finishedBefore = Count(runner, "finished").size();
    (void)runner.TakeAll();
    // Each run of "true" adds one finished event to the count taken before, and the two outputs
    // join as "0\n0\n".
    EXPECT_TRUE(runner.Execute("true", nullptr, false));
    ASSERT_TRUE(runner.WaitFor("finished", finishedBefore + 1));
    ASSERT_TRUE(runner.Execute("true", nullptr, false));
    ASSERT_TRUE(runner.WaitFor("finished", finishedBefore + 2));
    EXPECT_EQ(runner.TakeAll(), "0\n0\n");
}

TEST_F(RemoteCommandLineTest, RefusedConnectionReportsTheErrorThenTheEnd)
{
    // A refused connection gives exactly one error and then the finished event.
    unit.SetRefused(SimBoard::Main, true);
    RecordingRunner runner;
    runner.SetTarget(unit.Address());
    ASSERT_TRUE(runner.Execute("true", nullptr, false));
    ASSERT_TRUE(runner.WaitFor("finished"));
    EXPECT_EQ(runner.Events(), (std::vector<std::string> { "error: Socket Connect Failed.", "finished" }));
}

TEST_F(RemoteCommandLineTest, BadAddressReportsConnectFailure)
{
    RecordingRunner runner;
    // An address that cannot be parsed fails like a refused connection. Since the run is
    // synchronous, both events are already recorded when Execute returns.
    runner.SetTarget("not an address");
    ASSERT_TRUE(runner.Execute("true", nullptr, true));
    EXPECT_EQ(runner.Events(), (std::vector<std::string> { "error: Socket Connect Failed.", "finished" }));
}

TEST_F(RemoteCommandLineTest, LineThatNeverEndsIsStoppedByItsTimeOut)
{
    // The unit takes the line but never answers. With lineTimeoutMs at 300, the runner reports
    // kTimedOutText and then finished, before the synchronous Execute returns.
    unit.Script(SimBoard::Main, kCmdRemoteCommandLine, SimHandlers::NoReply(), SimFault::Silence());
    ShellSettings settings;
    settings.lineTimeoutMs = 300;
    RecordingRunner runner(settings);
    runner.SetTarget(unit.Address());
    ASSERT_TRUE(runner.Execute("sleep infinity", nullptr, true));
    EXPECT_EQ(runner.Events(),
        (std::vector<std::string> { "error: " + std::string(RemoteCommandLine::kTimedOutText), "finished" }));
}

TEST_F(RemoteCommandLineTest, InternetProbe)
{
    const auto line = ShellLines::InternetProbe("www.example.com");
    ASSERT_TRUE(line);
    const struct {
        const char* name;
        std::vector<std::string> chunks;
        bool online;
    } cases[] = {
        { "online", { "Online\n" }, true },
        { "online split across receives", { "On", "line\n" }, true },
        { "offline", { "Offline\n" }, false },
        { "without line feed", { "Online" }, false },
        { "nothing", {}, false },
        { "more than asked", { "Online\nand more" }, false },
    };
    // Online only when the whole answer is exactly "Online\n", even if it arrives split across
    // receives. A missing line feed, trailing text or no answer counts as offline, and none of
    // these sets error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script(*line, { c.chunks, 30, false });
        InternetProbeSettings probe;
        const InternetProbeResult result = CheckInternet(unit.Address(), probe);
        EXPECT_EQ(result.online, c.online);
        EXPECT_FALSE(result.error);
    }

    // Only a failed connection fills error, with its text, and the result stays offline.
    unit.SetRefused(SimBoard::Main, true);
    const InternetProbeResult refused = CheckInternet(unit.Address(), InternetProbeSettings {});
    EXPECT_FALSE(refused.online);
    EXPECT_EQ(refused.error, std::optional<std::string>("False sock.connectex"));
}

} // namespace
