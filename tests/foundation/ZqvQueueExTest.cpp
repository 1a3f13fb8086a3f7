/*
 * Verifies ZqvRing, a fixed-capacity ring of pointers with non-blocking and waiting pops, and
 * ZqvQueueEx, which pairs a free ring with a ready ring so records cycle between producers and
 * consumers. The ring tests cover FIFO order as the indices wrap, pops on an empty ring, timed
 * waits and WakeAll. The queue test drives the free-to-ready-to-free cycle from several threads at
 * once. Timing checks use lower limits plus a generous upper limit, so slow machines do not fail
 * them.
 */
#include "foundation/ZqvQueueEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Ring, KeepsFifoOrderWhileBothIndicesWrapSeveralTimes)
{
    ZqvRing<int> ring;
    // Three full laps plus seven, so the read and write indices each wrap past the last slot three
    // times.
    std::vector<int> values(3 * ZqvRing<int>::kCapacity + 7);
    std::iota(values.begin(), values.end(), 0);
    constexpr std::size_t kInFlight = 5; // records held in the ring as the indices cross slot 1023

    for (std::size_t i = 0; i < kInFlight; ++i)
        ring.Push(&values[i]);
    // Each step pushes one record and pops one, so the count stays at 5 and every pop returns the
    // record pushed five steps earlier.
    for (std::size_t i = kInFlight; i < values.size(); ++i) {
        ring.Push(&values[i]);
        ASSERT_EQ(ring.Pop(), &values[i - kInFlight]) << "pop " << i - kInFlight;
        ASSERT_EQ(ring.Count(), static_cast<int32_t>(kInFlight));
    }
    for (std::size_t i = values.size() - kInFlight; i < values.size(); ++i)
        EXPECT_EQ(ring.Pop(), &values[i]);
    // Once drained, the ring returns null.
    EXPECT_EQ(ring.Pop(), nullptr);
}

TEST(Ring, PopOnEmptyRingLeavesTheIndicesAlone)
{
    ZqvRing<int> ring;
    int first = 1;
    int second = 2;
    EXPECT_EQ(ring.Pop(), nullptr);
    ring.Push(&first);
    EXPECT_EQ(ring.Pop(), &first);
    // Repeated empty pops must not move the read index; if they did, the count would be wrong and
    // a later pop would not return the record just pushed.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ring.Pop(), nullptr);
    EXPECT_EQ(ring.Count(), 0);
    ring.Push(&second);
    EXPECT_EQ(ring.Pop(), &second);
}

// One PopWait scenario, where atLeast is the minimum time the call must take. On an empty ring, a
// timeout of 0 still waits about 10 ms, a positive timeout waits that many milliseconds, and -1
// has no limit.
struct WaitCase {
    const char* name;
    int32_t timeoutMs;
    bool pushedBefore; // a record is ready when the wait starts
    bool pushedByOther; // another thread pushes a record while the consumer waits
    Clock::duration atLeast;
    friend std::ostream& operator<<(std::ostream& out, const WaitCase& c) { return out << c.name; }
};

class RingWait : public ::testing::TestWithParam<WaitCase> { };

TEST_P(RingWait, ReturnsTheOldestRecordOrNullAfterTheTimeOut)
{
    const WaitCase& c = GetParam();
    ZqvRing<int> ring;
    int oldest = 1;
    int newer = 2;
    if (c.pushedBefore) {
        ring.Push(&oldest);
        ring.Push(&newer);
    }
    std::thread producer;
    if (c.pushedByOther)
        producer = std::thread([&] {
            std::this_thread::sleep_for(20ms); // most likely the consumer is waiting by now
            ring.Push(&oldest);
        });

    const auto begin = Clock::now();
    int* record = ring.PopWait(c.timeoutMs);
    const auto elapsed = Clock::now() - begin;
    if (producer.joinable())
        producer.join();

    const bool expectRecord = c.pushedBefore || c.pushedByOther;
    // With two records ready, FIFO order means the first one pushed must come out.
    EXPECT_EQ(record, expectRecord ? &oldest : nullptr);
    EXPECT_GE(elapsed, c.atLeast);
    // Woken by the push, not by the end of its long time-out.
    EXPECT_LT(elapsed, 30s);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingWait,
    ::testing::Values(WaitCase { "ZeroWaitsTenMillisecondsOnce", 0, false, false, 10ms },
        WaitCase { "PositiveTimesOut", 30, false, false, 30ms },
        WaitCase { "ReadyRecordWithZero", 0, true, false, 0ms },
        WaitCase { "ReadyRecordWithoutLimit", -1, true, false, 0ms },
        WaitCase { "PositiveWokenByPush", 60000, false, true, 0ms },
        WaitCase { "NoLimitWokenByPush", -1, false, true, 0ms }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Ring, WakeAllReleasesEveryConsumerWaitingWithoutLimit)
{
    ZqvRing<int> ring;
    std::vector<std::future<int*>> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.push_back(std::async(std::launch::async, [&] { return ring.PopWait(-1); }));

    // A WakeAll only releases consumers already waiting; repeat until every one has returned.
    const auto allReturned = [&] {
        return std::all_of(waiters.begin(), waiters.end(),
            [](const auto& waiter) { return waiter.wait_for(0ms) == std::future_status::ready; });
    };
    // The async threads may not be waiting yet when WakeAll first runs, so the loop keeps trying
    // for up to 10 s.
    const auto deadline = Clock::now() + 10s;
    while (!allReturned() && Clock::now() < deadline) {
        ring.WakeAll();
        std::this_thread::sleep_for(1ms);
    }
    // Records release whoever WakeAll failed to, so a failure is reported instead of hanging.
    std::array<int, 3> spare {};
    if (!allReturned())
        for (int& record : spare)
            ring.Push(&record);
    for (auto& waiter : waiters)
        EXPECT_EQ(waiter.get(), nullptr);
}

// Several producers and consumers over one pool: every record produced is consumed exactly once, no
// record is held by two sides at once and the whole pool is back in the free ring at the end.
TEST(QueueEx, ProducersAndConsumersShareOnePoolWithoutLossOrDuplicates)
{
    // Each record carries its producer, its sequence number and a flag set while a thread holds
    // it. exchange(true) on a flag that is already set counts a double holder.
    struct Record {
        int producer = -1;
        int sequence = -1;
        std::atomic<bool> held { false };
    };
    // Only 32 records carry 60000 items, so each record cycles many times and ring wraps and reuse
    // races are exercised.
    constexpr int kPool = 32;
    constexpr int kProducers = 3;
    constexpr int kConsumers = 4;
    constexpr int kPerProducer = 20000;

    std::array<Record, kPool> pool;
    ZqvQueueEx<Record> queue;
    for (Record& record : pool)
        queue.m_free.Push(&record);

    // One counter per produced item, indexed by producer and sequence. Each must end at exactly 1:
    // 0 means the item was lost, and 2 means it was duplicated.
    std::vector<std::vector<std::atomic<int>>> seen(kProducers);
    for (auto& counts : seen)
        counts = std::vector<std::atomic<int>>(kPerProducer);
    std::atomic<int> consumed { 0 };
    std::atomic<int> doubleHeld { 0 };
    // The deadline keeps lost records from hanging the test: producers starved of free records,
    // and consumers short of the total, stop once it passes.
    const auto deadline = Clock::now() + 60s;
    const auto pastDeadline = [&] { return Clock::now() > deadline; };

    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            for (int sequence = 0; sequence < kPerProducer && !pastDeadline();) {
                Record* record = queue.m_free.Pop();
                // The free ring is empty while all 32 records are in flight, so the producer
                // yields and retries without advancing the sequence.
                if (!record) {
                    std::this_thread::yield();
                    continue;
                }
                if (record->held.exchange(true))
                    ++doubleHeld;
                record->producer = p;
                record->sequence = sequence++;
                // The flag is cleared before the push, so the consumer that takes the record does
                // not see a false double hold.
                record->held = false;
                queue.m_ready.Push(record);
            }
        });
    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&, c] {
            // Half the consumers wait, half poll, so both pops race on the ready ring.
            const bool waits = c % 2 == 0;
            // consumed is shared by all consumers, so each one stops once the total is reached.
            while (consumed < kProducers * kPerProducer && !pastDeadline()) {
                Record* record = waits ? queue.m_ready.PopWait(5) : queue.m_ready.Pop();
                if (!record)
                    continue;
                if (record->held.exchange(true))
                    ++doubleHeld;
                ++seen[static_cast<std::size_t>(record->producer)][static_cast<std::size_t>(record->sequence)];
                ++consumed;
                record->held = false;
                queue.m_free.Push(record);
            }
        });
    for (auto& thread : threads)
        thread.join();

    // Running past the deadline means the total never arrived.
    ASSERT_FALSE(pastDeadline()) << "records were lost";
    EXPECT_EQ(consumed.load(), kProducers * kPerProducer);
    EXPECT_EQ(doubleHeld.load(), 0);
    for (std::size_t p = 0; p < seen.size(); ++p)
        for (std::size_t s = 0; s < seen[p].size(); ++s)
            ASSERT_EQ(seen[p][s].load(), 1) << "producer " << p << " record " << s;
    // Every record must be back in the free ring, with none left ready.
    EXPECT_EQ(queue.m_free.Count(), kPool);
    EXPECT_EQ(queue.m_ready.Count(), 0);
}

} // namespace
