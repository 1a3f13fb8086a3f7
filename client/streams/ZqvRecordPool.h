#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "client/streams/ZqvStreamMessages.h"
#include "foundation/ZqvQueueEx.h"

// The pool of a stream receiver: kRecords records made at construction, circulating between the free ring
// (receiver takes, caller gives back) and the ready ring (receiver fills, caller takes). At destruction it
// frees the records in its rings; a record still held by the caller is left alone.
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

    // Caller side: the oldest ready record, waiting up to timeoutMs (negative: no limit).
    Record* PopReady(int32_t timeoutMs) { return m_queue.m_ready.PopWait(timeoutMs); }
    // False for a record that is not one of this pool's.
    bool Release(Record* record);

    int32_t FreeCount() const { return m_queue.m_free.Count(); }
    int32_t ReadyCount() const { return m_queue.m_ready.Count(); }

private:
    void FreeRing(ZqvRing<Record>& ring);

    std::array<Record*, kRecords> m_records {};
    ZqvQueueEx<Record> m_queue;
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

template <typename Record> bool ZqvRecordPool<Record>::Release(Record* record)
{
    if (std::find(m_records.begin(), m_records.end(), record) == m_records.end())
        return false;
    m_queue.m_free.Push(record);
    return true;
}

template <typename Record> void ZqvRecordPool<Record>::FreeRing(ZqvRing<Record>& ring)
{
    while (Record* record = ring.Pop()) {
        FreeRecordBuffers(*record);
        delete record;
    }
}
