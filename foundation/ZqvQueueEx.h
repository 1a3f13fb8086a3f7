#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

// Fixed ring of record pointers. Push never tests for a full ring: a pool of at most kCapacity records,
// each circulating once, never fills it.
template <typename Record>
class ZqvRing {
public:
    static constexpr int32_t kCapacity = 1024;

    ZqvRing() : m_items(std::make_unique<Record*[]>(kCapacity)) {}

    void Push(Record* record);
    Record* Pop();
    // Oldest record, waiting up to timeoutMs for one to be pushed (negative: no limit; 0: 10 ms once).
    Record* PopWait(int32_t timeoutMs);
    // Wakes every PopWait; those with no record return null.
    void WakeAll();
    int32_t Count() const;

private:
    Record* TakeLocked();

    std::unique_ptr<Record*[]> m_items;
    int32_t m_readIndex = 1;
    int32_t m_writeIndex = 0;
    int32_t m_count = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_pushed;
    uint64_t m_wakeGeneration = 0;
};

// A pool of records circulating between the free ring and the ready ring. The owner allocates the
// records, pushes them onto the free ring and frees them after draining both rings.
template <typename Record>
class ZqvQueueEx {
public:
    virtual ~ZqvQueueEx() = default;
    ZqvRing<Record> m_free;
    ZqvRing<Record> m_ready;
};

template <typename Record>
void ZqvRing<Record>::Push(Record* record)
{
    {
        std::lock_guard guard(m_lock);
        m_writeIndex = m_writeIndex + 1 < kCapacity ? m_writeIndex + 1 : 0;
        m_items[static_cast<std::size_t>(m_writeIndex)] = record;
        ++m_count;
    }
    m_pushed.notify_one();
}

template <typename Record>
Record* ZqvRing<Record>::TakeLocked()
{
    if (m_count == 0)
        return nullptr;
    Record* record = m_items[static_cast<std::size_t>(m_readIndex)];
    m_readIndex = m_readIndex + 1 < kCapacity ? m_readIndex + 1 : 0;
    --m_count;
    return record;
}

template <typename Record>
Record* ZqvRing<Record>::Pop()
{
    std::lock_guard guard(m_lock);
    return TakeLocked();
}

template <typename Record>
Record* ZqvRing<Record>::PopWait(int32_t timeoutMs)
{
    std::unique_lock guard(m_lock);
    const uint64_t generation = m_wakeGeneration;
    const auto ready = [&] { return m_count > 0 || m_wakeGeneration != generation; };
    if (timeoutMs < 0)
        m_pushed.wait(guard, ready);
    else
        m_pushed.wait_for(guard, std::chrono::milliseconds(timeoutMs == 0 ? 10 : timeoutMs), ready);
    return TakeLocked();
}

template <typename Record>
void ZqvRing<Record>::WakeAll()
{
    {
        std::lock_guard guard(m_lock);
        ++m_wakeGeneration;
    }
    m_pushed.notify_all();
}

template <typename Record>
int32_t ZqvRing<Record>::Count() const
{
    std::lock_guard guard(m_lock);
    return m_count;
}
