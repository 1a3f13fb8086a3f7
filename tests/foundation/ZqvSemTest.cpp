/*
 * Checks that ZqvSem is recursive: its holder can lock it twice, while other threads' try_lock
 * fails until both locks are released. It also works with std::lock_guard to keep four threads'
 * increments from being lost.
 */
#include "foundation/ZqvSem.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(Sem, HolderMayTakeItAgainWhileOtherThreadsAreKeptOut)
{
    ZqvSem sem;
    sem.Lock();
    sem.Lock();
    const auto otherTries = [&] {
        // A fresh thread asks each time, so try_lock is tried by a thread that does not hold the
        // lock. It unlocks after a success so the probe leaves no hold behind.
        return std::async(std::launch::async, [&] {
            const bool taken = sem.try_lock();
            if (taken)
                sem.Unlock();
            return taken;
        }).get();
    };
    EXPECT_FALSE(otherTries());
    sem.Unlock();
    EXPECT_FALSE(otherTries()) << "still held once";
    sem.Unlock();
    EXPECT_TRUE(otherTries());
}

TEST(Sem, SerialisesUpdatesFromSeveralThreads)
{
    ZqvSem sem;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100000; ++i) {
                std::lock_guard guard(sem);
                ++counter;
            }
        });
    for (auto& thread : threads)
        thread.join();
    // The exact total holds only if no two increments overlapped.
    EXPECT_EQ(counter, 4 * 100000);
}

} // namespace
