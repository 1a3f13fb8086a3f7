// Hand-off latency of one record from a producer's Push to a consumer blocked in PopWait, against a
// bare mutex + condition variable hand-off in the same run. Each iteration lets the consumer settle
// into its wait before the record is stamped and handed over; the reported time is the latency alone.
#include "foundation/ZqvQueueEx.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Shared by both threads: the producer writes pushed before Give, the consumer writes latency and
// then sets taken with release, so the producer's acquire load of taken also makes latency visible
// to it.
struct Stamp {
    Clock::time_point pushed;
    Clock::duration latency {};
    std::atomic<bool> taken { false };
};

class RingChannel {
public:
    void Give(Stamp* stamp) { m_ring.Push(stamp); }
    // Retries while PopWait yields null, so a caller of Take only ever gets a record.
    Stamp* Take()
    {
        Stamp* stamp = nullptr;
        while (!stamp)
            stamp = m_ring.PopWait(-1);
        return stamp;
    }

private:
    ZqvRing<Stamp> m_ring;
};

// One-slot baseline: the mutex guards m_slot, and the condition variable wakes the consumer when
// the slot is filled.
class BareChannel {
public:
    void Give(Stamp* stamp)
    {
        {
            std::lock_guard lock(m_mutex);
            m_slot = stamp;
        }
        // Notifies after the lock is released, so the woken consumer does not at once block on the
        // mutex.
        m_ready.notify_one();
    }
    Stamp* Take()
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers spurious wakeups and a Give that came before the consumer started
        // to wait.
        m_ready.wait(lock, [this] { return m_slot != nullptr; });
        // Clears the slot, so the next Take waits for a new Give.
        return std::exchange(m_slot, nullptr);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    Stamp* m_slot = nullptr;
};

template <typename Channel> void HandOff(benchmark::State& state)
{
    Channel channel;
    // Its address is the stop sign: the consumer leaves its loop when it takes &end, and end is
    // never timed.
    Stamp end;
    std::thread consumer([&] {
        for (Stamp* stamp = channel.Take(); stamp != &end; stamp = channel.Take()) {
            stamp->latency = Clock::now() - stamp->pushed;
            stamp->taken.store(true, std::memory_order_release);
        }
    });

    Stamp stamp;
    std::vector<double> latenciesUs;
    latenciesUs.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        // Gives the consumer time to be back in its wait, so each round measures waking a blocked
        // consumer.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
        // Reset before the hand-off, so the spin below waits for this round's store only.
        stamp.taken.store(false, std::memory_order_relaxed);
        stamp.pushed = Clock::now();
        channel.Give(&stamp);
        while (!stamp.taken.load(std::memory_order_acquire))
            ;
        const double seconds = std::chrono::duration<double>(stamp.latency).count();
        // With UseManualTime this is the reported time, so the sleep and the spin are left out.
        state.SetIterationTime(seconds);
        latenciesUs.push_back(seconds * 1e6);
    }
    channel.Give(&end);
    consumer.join();

    std::sort(latenciesUs.begin(), latenciesUs.end());
    const auto at = [&](double quantile) {
        // Index is floor(q * (size - 1)); with 5000 samples 0.5 gives 2499 and 0.99 gives 4949.
        return latenciesUs[static_cast<std::size_t>(quantile * static_cast<double>(latenciesUs.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

} // namespace

BENCHMARK(HandOff<RingChannel>)
    ->Name("PopWaitHandOff")
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(HandOff<BareChannel>)
    ->Name("BareConditionHandOff")
    ->UseManualTime()
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
