#pragma once

#include <mutex>
#include <optional>
#include <utility>

// Hands the newest of a stream of values from one thread to another. A value not yet taken is replaced
// by the next one, so a slow receiver never piles values up; the sender learns when the receiver needs a
// wake-up, so at most one wake-up is outstanding at a time.
template <typename T> class LatestValueMailbox {
public:
    // Stores value in place of any value not yet taken. True when no wake-up is outstanding: the caller
    // then wakes the receiver, which counts as outstanding until the next Take.
    bool Post(T value)
    {
        std::optional<T> dropped;
        std::lock_guard lock(m_lock);
        dropped = std::exchange(m_value, std::move(value));
        return !std::exchange(m_bWakePending, true);
    }

    // The newest value not yet taken, if any. Ends the outstanding wake-up.
    std::optional<T> Take()
    {
        std::optional<T> value;
        std::lock_guard lock(m_lock);
        m_bWakePending = false;
        value.swap(m_value);
        return value;
    }

private:
    std::mutex m_lock;
    std::optional<T> m_value;
    bool m_bWakePending = false;
};
