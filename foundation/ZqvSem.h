#pragma once

#include <mutex>

// Re-entrant lock owned by an object. Also satisfies Lockable, so std::lock_guard and
// std::unique_lock work with it.
class ZqvSem {
public:
    ZqvSem() = default;
    virtual ~ZqvSem() = default;
    ZqvSem(const ZqvSem&) = delete;
    ZqvSem& operator=(const ZqvSem&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }

    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

private:
    std::recursive_mutex m_mutex;
};
