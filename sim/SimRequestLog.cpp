/*
 * Collects finished connections under one mutex and wakes waiters on each Add. Sequence numbers
 * are handed out at accept, so Snapshot sorts by them to give accept order. WaitForSettled
 * compares the count ever recorded with the numbers handed out, and Clear empties the list but
 * keeps that count.
 */
#include "sim/SimRequestLog.h"

#include <algorithm>
#include <chrono>

void SimRequestLog::Add(SimRequest request)
{
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(request));
        ++m_recorded;
    }
    m_added.notify_all();
}

std::vector<SimRequest> SimRequestLog::Snapshot() const
{
    std::vector<SimRequest> requests;
    {
        const std::lock_guard lock(m_mutex);
        requests = m_requests;
    }
    std::stable_sort(requests.begin(), requests.end(),
        [](const SimRequest& a, const SimRequest& b) { return a.sequence < b.sequence; });
    return requests;
}

bool SimRequestLog::WaitFor(std::size_t n, int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_added.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_requests.size() >= n; });
}

void SimRequestLog::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_requests.clear();
}

bool SimRequestLog::WaitForSettled(int timeoutMs) const
{
    std::unique_lock lock(m_mutex);
    return m_added.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [this] { return m_recorded >= m_nextSequence.load(); });
}
