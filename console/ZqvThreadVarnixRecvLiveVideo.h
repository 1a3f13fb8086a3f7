#pragma once

#include "LiveVideoFeed.h"
#include "ZqvThreadViewVideoFrame.h"

#include <PelmarondClient64.h>
#include <ZqvThread.h>

#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

struct RecvLiveVideoSettings {
    // Longest wait for a frame in one pull, so that a stop is seen soon.
    int pullWaitMs = 100;
    // Sleep while paused or without a client handle.
    uint32_t idleSleepMs = 1000;
    // Sleep after a pull that gave no frame.
    uint32_t emptySleepMs = 10;
    ViewVideoFrameSettings view;
};

// Pulls every live frame from the client library, hands its infrared and colour pictures to the two view
// workers (stream 0 infrared, 1 colour) and gives the frame back. The view workers start with the live
// worker and end with it.
class ZqvThreadVarnixRecvLiveVideo : public QObject, public ZqvThread, public LiveVideoFeed {
    Q_OBJECT
public:
    using Settings = RecvLiveVideoSettings;

    explicit ZqvThreadVarnixRecvLiveVideo(Settings settings = {});
    ~ZqvThreadVarnixRecvLiveVideo() override;

    // Set before Start; the handle must outlive the worker's run.
    void SetClientHandle(void* handle) { m_hClient.store(handle); }
    ZqvThreadViewVideoFrame& ViewWorker(int32_t stream) { return *m_pViewWorkers[StreamIndex(stream)]; }
    int32_t GetRuler() const { return m_nRuler.load(std::memory_order_relaxed); }

    // Hands the frame's pictures to the view workers; announces it while no status poll has succeeded.
    void HandleFrame(const ZqvVideoFrame& frame);

    void SetStreamTarget(int32_t stream, CBmpStatic* view) override;
    void SetRuler(int32_t ruler) override { m_nRuler.store(ruler, std::memory_order_relaxed); }
    bool IsStreamDrawing(int32_t stream) const override;
    void Pause() override { ZqvThread::Pause(); }
    void Resume() override { ZqvThread::Resume(); }

signals:
    // A frame arrived while g_bStatusOk is 0.
    void FrameArrived();

protected:
    void Run() override;

private:
    static std::size_t StreamIndex(int32_t stream) { return stream == 1 ? 1 : 0; }

    const Settings m_settings;
    std::atomic<void*> m_hClient { nullptr };
    std::array<std::unique_ptr<ZqvThreadViewVideoFrame>, 2> m_pViewWorkers;
    std::atomic<int32_t> m_nRuler { 1 };
};
