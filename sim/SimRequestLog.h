#pragma once

#include "sim/SimConnection.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Every control connection the unit finished, in the order the unit accepted them (a connection may end
// after a later one: the order of ending is the order of the unit's threads, not of the client's commands).
class SimRequestLog {
public:
    // The sequence number of a connection accepted now.
    uint64_t NextSequence() { return m_nextSequence.fetch_add(1); }
    void Add(SimRequest request);
    std::vector<SimRequest> Snapshot() const;
    // True once at least n requests are recorded; false after timeoutMs.
    bool WaitFor(std::size_t n, int timeoutMs) const;
    // True once every connection accepted so far has ended and been recorded; false after timeoutMs.
    bool WaitForSettled(int timeoutMs) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_added;
    std::vector<SimRequest> m_requests;
    std::atomic<uint64_t> m_nextSequence { 0 };
    uint64_t m_recorded = 0; // ever, Clear or not
};
