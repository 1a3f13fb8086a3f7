#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Runs onHang on a thread of its own when not dismissed within bound, so that a test can free what it
// waits on and fail instead of hanging. The bound only catches a hang; it never measures speed.
class HangGuard {
public:
    HangGuard(std::chrono::seconds bound, std::function<void()> onHang)
        : m_onHang(std::move(onHang))
        , m_thread([this, bound] {
            std::unique_lock lock(m_lock);
            if (m_changed.wait_for(lock, bound, [this] { return m_dismissed; }))
                return;
            m_fired = true;
            lock.unlock();
            m_onHang();
        })
    {
    }
    ~HangGuard() { Dismiss(); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // True when dismissed before the bound ran out.
    bool Dismiss()
    {
        {
            std::lock_guard lock(m_lock);
            m_dismissed = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        std::lock_guard lock(m_lock);
        return !m_fired;
    }

private:
    std::function<void()> m_onHang;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_dismissed = false;
    bool m_fired = false;
    std::thread m_thread; // last: starts once the rest is set up
};
