#pragma once

#include <atomic>

#include "client/include/PelmarondClient64.h"
#include "client/streams/ZqvRecordPool.h"
#include "client/streams/ZqvStreamReceiver.h"

// Receives live frames (two JPEG pictures per message) from the unit's port camera index + 2000 into a pool
// of frames. Pausing drops the connection until Resume.
class ZqvLiveVideoThread final : public ZqvStreamReceiver {
public:
    ZqvLiveVideoThread();
    ~ZqvLiveVideoThread() override;

    ZqvRecordPool<ZqvVideoFrame>& Pool() { return m_pool; }
    // Recorded for the caller; nothing reads it.
    void SetParams(bool flag) { m_params.store(flag); }

protected:
    void Run() override;

private:
    // Reads one message; false when the connection is to be dropped.
    bool ReceiveMessage();
    bool ReceiveFrame(int32_t size);

    ZqvRecordPool<ZqvVideoFrame> m_pool;
    std::atomic<bool> m_params { true };
};
