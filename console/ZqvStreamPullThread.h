#pragma once

#include "foundation/ZqvThread.h"

#include <QObject>

#include <atomic>
#include <cstdint>

struct StreamPullSettings {
    // Longest wait for an item in one pull, so that a stop is seen soon.
    int pullWaitMs = 100;
    // Sleep while paused or without a client handle.
    uint32_t idleSleepMs = 1000;
    // Sleep after a pull that gave nothing; the next item is pulled at once after one that came.
    uint32_t emptySleepMs = 10;
};

// A worker that pulls what a stream of the client library delivers, one item a pass, with a bounded wait;
// it idles while paused or without a client handle, and a stop ends it also before its first pass.
class ZqvStreamPullThread : public QObject, public ZqvThread {
public:
    explicit ZqvStreamPullThread(StreamPullSettings settings)
        : m_pullSettings(settings)
    {
    }

    // Set before Start; the handle must outlive the worker's run.
    void SetClientHandle(void* handle) { m_hClient.store(handle); }

protected:
    // Takes one item from the stream, waiting up to waitMs, handles it and gives it back; false when none came.
    virtual bool PullOne(void* handle, int waitMs) = 0;

    void Run() override;

private:
    const StreamPullSettings m_pullSettings;
    std::atomic<void*> m_hClient { nullptr };
};
