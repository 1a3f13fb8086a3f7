#pragma once

#include "SimConnection.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

// Every control connection the unit finished, in the order they ended.
class SimRequestLog {
public:
    void Add(SimRequest request);
    std::vector<SimRequest> Snapshot() const;
    // True once at least n requests are recorded; false after timeoutMs.
    bool WaitFor(std::size_t n, int timeoutMs) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_added;
    std::vector<SimRequest> m_requests;
};
