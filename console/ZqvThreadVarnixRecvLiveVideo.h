#pragma once

#include "console/controls/LiveVideoFeed.h"
#include "console/ZqvStreamPullThread.h"
#include "console/ZqvThreadViewVideoFrame.h"

#include "client/include/PelmarondClient64.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class ZqvThreadVarnixRecvWriteVideo;

struct RecvLiveVideoSettings {
    // A frame that comes after an empty pull is taken at once.
    StreamPullSettings pull { .emptySleepMs = 0 };
    ViewVideoFrameSettings view;
};

// Pulls every live frame from the client library, hands its infrared and colour pictures to the two view
// workers (stream 0 infrared, 1 colour) and, while recording, the frame to the two video writers, and gives
// the frame back. The view workers start with the live
// worker and end with it.
class ZqvThreadVarnixRecvLiveVideo : public ZqvStreamPullThread, public LiveVideoFeed {
    Q_OBJECT
public:
    using Settings = RecvLiveVideoSettings;

    explicit ZqvThreadVarnixRecvLiveVideo(Settings settings = {});
    ~ZqvThreadVarnixRecvLiveVideo() override;

    ZqvThreadViewVideoFrame& ViewWorker(int32_t stream) { return *m_pViewWorkers[StreamIndex(stream)]; }
    int32_t GetRuler() const { return m_nRuler.load(std::memory_order_relaxed); }

    // Hands the frame's pictures to the view workers; announces it while no status poll has succeeded.
    void HandleFrame(const ZqvVideoFrame& frame);

    // The writers that get every frame while recording (null = none). Once these return, no frame is
    // handed to a writer they replaced, so it may be deleted.
    void SetWriters(ZqvThreadVarnixRecvWriteVideo* infrared, ZqvThreadVarnixRecvWriteVideo* colour);
    void SetWriter(int32_t stream, ZqvThreadVarnixRecvWriteVideo* writer);

    void SetStreamTarget(int32_t stream, CBmpStatic* view) override;
    void SetRuler(int32_t ruler) override { m_nRuler.store(ruler, std::memory_order_relaxed); }
    bool IsStreamDrawing(int32_t stream) const override;
    void Pause() override { ZqvThread::Pause(); }
    void Resume() override { ZqvThread::Resume(); }

signals:
    // A frame arrived while g_bStatusOk is 0.
    void FrameArrived();

protected:
    bool PullOne(void* handle, int waitMs) override;

private:
    static std::size_t StreamIndex(int32_t stream) { return stream == 1 ? 1 : 0; }

    std::array<std::unique_ptr<ZqvThreadViewVideoFrame>, 2> m_pViewWorkers;
    std::atomic<int32_t> m_nRuler { 1 };
    std::mutex m_lockWriters; // held while a frame is handed to the writers
    std::array<ZqvThreadVarnixRecvWriteVideo*, 2> m_pWriters {};
};
