#include "foundation/ZqvThread.h"
#include "foundation/ZqvQueueEx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polls pred for up to a generous bound; the bound only keeps a broken build from hanging.
template <typename Pred> bool Eventually(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Follows the worker contract: each pass reads the command; stop -> stopped and return; pause ->
// paused and idle; run -> running and one unit of work.
class ContractWorker : public ZqvThread {
public:
    explicit ContractWorker(uint32_t pauseIdleMs = 1)
        : m_pauseIdleMs(pauseIdleMs)
    {
    }
    ~ContractWorker() override { Stop(kInfinite); }

    std::atomic<int> units { 0 };

protected:
    void Run() override
    {
        for (;;) {
            switch (GetCommand()) {
            case CommandStop:
                SetState(StateStopped);
                return;
            case CommandPause:
                SetState(StatePaused);
                SleepUnlessStopped(m_pauseIdleMs);
                break;
            default:
                SetState(StateRunning);
                ++units;
                SleepUnlessStopped(1);
                break;
            }
        }
    }

private:
    const uint32_t m_pauseIdleMs;
};

TEST(Thread, NeverStartedWorkerIgnoresStopPauseAndResume)
{
    ContractWorker worker;
    EXPECT_EQ(worker.GetState(), ZqvThread::StateStopped);
    EXPECT_EQ(worker.GetCommand(), ZqvThread::CommandStop);
    worker.Stop(ZqvThread::kInfinite);
    worker.Pause();
    worker.Resume();
    worker.Stop(100);
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_EQ(worker.GetState(), ZqvThread::StateStopped);
    EXPECT_EQ(worker.units.load(), 0);
}

TEST(Thread, StartPauseResumeStopAndRestart)
{
    ContractWorker worker;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(worker.Start());
        EXPECT_FALSE(worker.Start()) << "a running worker refuses a second start";
        ASSERT_TRUE(Eventually([&] { return worker.GetState() == ZqvThread::StateRunning && worker.units > 0; }));

        worker.Pause();
        ASSERT_TRUE(Eventually([&] { return worker.GetState() == ZqvThread::StatePaused; }));
        const int unitsWhenPaused = worker.units;
        std::this_thread::sleep_for(20ms);
        EXPECT_EQ(worker.units.load(), unitsWhenPaused) << "a paused worker does no work";

        worker.Resume();
        ASSERT_TRUE(Eventually([&] { return worker.GetState() == ZqvThread::StateRunning; }));
        ASSERT_TRUE(Eventually([&] { return worker.units > unitsWhenPaused; }));

        worker.Stop(2000);
        EXPECT_FALSE(worker.IsStarted());
        EXPECT_EQ(worker.GetState(), ZqvThread::StateStopped);
        EXPECT_EQ(worker.GetCommand(), ZqvThread::CommandStop);
    }
}

TEST(Thread, StopWakesAPausedWorkerFromItsIdleSleep)
{
    ContractWorker worker(600000);
    ASSERT_TRUE(worker.Start());
    worker.Pause();
    ASSERT_TRUE(Eventually([&] { return worker.GetState() == ZqvThread::StatePaused; }));
    const auto begin = std::chrono::steady_clock::now();
    worker.Stop(1000);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 30s);
    EXPECT_FALSE(worker.IsStarted());
}

// Holds Run back at a gate that only Stop's WakeWorker opens, so the stop command is certainly set
// before the worker's first pass.
class GatedWorker : public ContractWorker {
protected:
    void Run() override
    {
        {
            std::unique_lock lock(m_mutex);
            m_gate.wait(lock, [this] { return m_open; });
        }
        ContractWorker::Run();
    }
    void WakeWorker() override
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_gate.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_open = false;
};

TEST(Thread, StopBeforeTheFirstPassEndsTheWorker)
{
    GatedWorker worker;
    ASSERT_TRUE(worker.Start());
    worker.Stop(1000);
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_EQ(worker.units.load(), 0);
    EXPECT_EQ(worker.GetState(), ZqvThread::StateStopped);
}

// Blocks in a ring's consumer wait without limit. WakeWorker releases it, but drops the first
// lostWakes calls, as when a wake-up lands just before the worker enters its wait.
class BlockedConsumer : public ZqvThread {
public:
    explicit BlockedConsumer(int lostWakes)
        : m_lostWakes(lostWakes)
    {
    }
    ~BlockedConsumer() override { Stop(kInfinite); }

    ZqvRing<int> ring;
    std::atomic<int> passes { 0 };
    std::atomic<int> wakes { 0 };

protected:
    void Run() override
    {
        while (!StopRequested()) {
            SetState(StateRunning);
            ++passes;
            ring.PopWait(-1);
        }
        SetState(StateStopped);
    }
    void WakeWorker() override
    {
        if (wakes++ >= m_lostWakes)
            ring.WakeAll();
    }

private:
    const int m_lostWakes;
};

struct WakeCase {
    const char* name;
    int lostWakes;
    friend std::ostream& operator<<(std::ostream& out, const WakeCase& c) { return out << c.name; }
};

class ThreadWake : public ::testing::TestWithParam<WakeCase> { };

TEST_P(ThreadWake, StopReleasesAWorkerBlockedInAConditionWait)
{
    BlockedConsumer worker(GetParam().lostWakes);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(Eventually([&] { return worker.passes > 0; }));
    std::this_thread::sleep_for(10ms); // let it settle into the wait
    auto stopping = std::async(std::launch::async, [&] { worker.Stop(ZqvThread::kInfinite); });
    if (stopping.wait_for(10s) != std::future_status::ready) {
        ADD_FAILURE() << "Stop did not release the worker";
        int record = 0;
        worker.ring.Push(&record);
    }
    stopping.get();
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_GT(worker.wakes.load(), GetParam().lostWakes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadWake,
    ::testing::Values(
        WakeCase { "FirstWakeArrives", 0 }, WakeCase { "FirstWakeLost", 1 }, WakeCase { "SeveralWakesLost", 3 }),
    [](const auto& param) { return std::string(param.param.name); });

// Asks for its own stop from Run: that must only set the command, not try to join itself.
class SelfStoppingWorker : public ContractWorker {
protected:
    void Run() override
    {
        Stop(kInfinite);
        ContractWorker::Run();
    }
};

TEST(Thread, StopFromTheWorkerItselfLeavesTheJoinToTheOwner)
{
    SelfStoppingWorker worker;
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(Eventually([&] { return worker.GetState() == ZqvThread::StateStopped; }));
    EXPECT_TRUE(worker.IsStarted());
    EXPECT_FALSE(worker.Start());
    worker.Stop(1000);
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_EQ(worker.units.load(), 0);
}

class NamedWorker : public ZqvThread {
public:
    using ZqvThread::SetName;

protected:
    void Run() override { }
};

struct NameCase {
    const char* name;
    std::string input;
    std::string stored;
    friend std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << c.name; }
};

class ThreadName : public ::testing::TestWithParam<NameCase> { };

TEST_P(ThreadName, KeepsAtMost63Bytes)
{
    NamedWorker worker;
    worker.SetName("previous name");
    worker.SetName(GetParam().input.c_str());
    EXPECT_EQ(std::string(worker.Name()), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, ThreadName,
    ::testing::Values(NameCase { "Empty", "", "" }, NameCase { "Short", "ZqvLiveVideoThread", "ZqvLiveVideoThread" },
        NameCase { "Exactly63", std::string(63, 'a'), std::string(63, 'a') },
        NameCase { "Exactly64", std::string(64, 'b'), std::string(63, 'b') },
        NameCase { "Long", std::string(300, 'c'), std::string(63, 'c') }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Thread, SetNameWithNullClearsTheName)
{
    NamedWorker worker;
    worker.SetName("x");
    worker.SetName(nullptr);
    EXPECT_STREQ(worker.Name(), "");
}

} // namespace
