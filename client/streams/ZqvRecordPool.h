#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "client/streams/ZqvStreamMessages.h"
#include "foundation/ZqvQueueEx.h"

// The pool of a stream receiver: kRecords records made at construction, circulating between the free ring
// (receiver takes, caller gives back) and the ready ring (receiver fills, caller takes). Each record knows
// whether the caller holds it, so a record given back twice is refused instead of entering the free ring
// twice. At destruction it frees the records in its rings; a record still held by the caller is left alone.
template <typename Record> class ZqvRecordPool {
public:
    static constexpr int32_t kRecords = 30;

    ZqvRecordPool();
    ~ZqvRecordPool();
    ZqvRecordPool(const ZqvRecordPool&) = delete;
    ZqvRecordPool& operator=(const ZqvRecordPool&) = delete;

    // Receiver side: an empty record or null when the caller holds them all; a filled record becomes ready,
    // an unused one goes back.
    Record* TakeFree() { return m_queue.m_free.Pop(); }
    void PushReady(Record* record) { m_queue.m_ready.Push(record); }
    void PushFree(Record* record) { m_queue.m_free.Push(record); }
    // Waits up to timeoutMs for a free record, ending early when stopped() turns true (WakeFreeWaiter makes
    // the waiter look); true when one is free.
    template <typename Stopped> bool WaitForFree(int32_t timeoutMs, Stopped stopped);
    void WakeFreeWaiter();

    // Caller side: the oldest ready record, waiting up to timeoutMs (negative: no limit); the caller holds it.
    Record* PopReady(int32_t timeoutMs);
    // False for a record that is not one of this pool's or that the caller does not hold.
    bool Release(Record* record);

    int32_t FreeCount() const { return m_queue.m_free.Count(); }
    int32_t ReadyCount() const { return m_queue.m_ready.Count(); }

private:
    // The record's slot, or kRecords for a pointer that is not one of the pool's.
    std::size_t SlotOf(const Record* record) const
    {
        return static_cast<std::size_t>(std::find(m_records.begin(), m_records.end(), record) - m_records.begin());
    }
    void FreeRing(ZqvRing<Record>& ring);

    std::array<Record*, kRecords> m_records {};
    std::array<std::atomic<bool>, kRecords> m_held {};
    ZqvQueueEx<Record> m_queue;
    std::mutex m_freeWaitLock;
    std::condition_variable m_freeReturned;
};

template <typename Record> ZqvRecordPool<Record>::ZqvRecordPool()
{
    try {
        for (Record*& slot : m_records) {
            auto record = std::make_unique<Record>();
            InitRecord(*record);
            slot = record.release();
            m_queue.m_free.Push(slot);
        }
    } catch (...) {
        FreeRing(m_queue.m_free);
        throw;
    }
}

template <typename Record> ZqvRecordPool<Record>::~ZqvRecordPool()
{
    FreeRing(m_queue.m_free);
    FreeRing(m_queue.m_ready);
}

template <typename Record> Record* ZqvRecordPool<Record>::PopReady(int32_t timeoutMs)
{
    Record* record = m_queue.m_ready.PopWait(timeoutMs);
    if (record != nullptr)
        m_held[SlotOf(record)].store(true);
    return record;
}

template <typename Record> bool ZqvRecordPool<Record>::Release(Record* record)
{
    const std::size_t slot = SlotOf(record);
    if (slot == m_records.size() || !m_held[slot].exchange(false))
        return false;
    m_queue.m_free.Push(record);
    WakeFreeWaiter();
    return true;
}

template <typename Record>
template <typename Stopped>
bool ZqvRecordPool<Record>::WaitForFree(int32_t timeoutMs, Stopped stopped)
{
    std::unique_lock lock(m_freeWaitLock);
    m_freeReturned.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return FreeCount() > 0 || stopped(); });
    return FreeCount() > 0;
}

// Taking the lock orders the wake-up against a waiter that is testing its condition: it either sees the
// change or is already waiting.
template <typename Record> void ZqvRecordPool<Record>::WakeFreeWaiter()
{
    {
        std::lock_guard lock(m_freeWaitLock);
    }
    m_freeReturned.notify_all();
}

template <typename Record> void ZqvRecordPool<Record>::FreeRing(ZqvRing<Record>& ring)
{
    while (Record* record = ring.Pop()) {
        FreeRecordBuffers(*record);
        delete record;
    }
}
