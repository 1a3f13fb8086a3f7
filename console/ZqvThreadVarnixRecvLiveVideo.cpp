/*
 * Receives live frames through the pull loop. PullOne leases a frame, and HandleFrame runs while
 * that lease is held. HandleFrame hands each picture to its view worker and the whole frame to the
 * writers under m_lockWriters.
 */
#include "console/ZqvThreadVarnixRecvLiveVideo.h"

#include "console/ConsoleValues.h"
#include "console/recording/ZqvThreadVarnixRecvWriteVideo.h"
#include "console/session/StreamLease.h"

ZqvThreadVarnixRecvLiveVideo::ZqvThreadVarnixRecvLiveVideo(Settings settings)
    : ZqvStreamPullThread(settings.pull)
    , m_pViewWorkers { std::make_unique<ZqvThreadViewVideoFrame>(true, settings.view),
        std::make_unique<ZqvThreadViewVideoFrame>(false, settings.view) }
{
    SetName("live video");
    // The view workers run from construction, before this worker starts pulling.
    for (auto& worker : m_pViewWorkers)
        worker->Start();
}

ZqvThreadVarnixRecvLiveVideo::~ZqvThreadVarnixRecvLiveVideo()
{
    // This worker stops first, so no frame is pushed to a view worker after that worker has
    // stopped.
    Stop(1000);
    for (auto& worker : m_pViewWorkers)
        worker->Stop(100);
}

void ZqvThreadVarnixRecvLiveVideo::SetStreamTarget(int32_t stream, CBmpStatic* view)
{
    // StreamIndex sends 1 to the colour worker and every other value to the infrared worker.
    ViewWorker(stream).SetTarget(view);
}

void ZqvThreadVarnixRecvLiveVideo::SetWriters(
    ZqvThreadVarnixRecvWriteVideo* infrared, ZqvThreadVarnixRecvWriteVideo* colour)
{
    std::lock_guard lock(m_lockWriters);
    m_pWriters = { infrared, colour };
}

void ZqvThreadVarnixRecvLiveVideo::SetWriter(int32_t stream, ZqvThreadVarnixRecvWriteVideo* writer)
{
    std::lock_guard lock(m_lockWriters);
    m_pWriters[StreamIndex(stream)] = writer;
}

bool ZqvThreadVarnixRecvLiveVideo::IsStreamDrawing(int32_t stream) const
{
    return m_pViewWorkers[StreamIndex(stream)]->IsBusy();
}

void ZqvThreadVarnixRecvLiveVideo::HandleFrame(const ZqvVideoFrame& frame)
{
    // A frame carrying neither picture is dropped before any signal or push.
    if (frame.infrared.length <= 0 && frame.colour.length <= 0)
        return;
    if (g_bStatusOk.load(std::memory_order_relaxed) == 0)
        emit FrameArrived();
    const int32_t ruler = GetRuler();
    for (auto& worker : m_pViewWorkers) {
        // Both workers get the same ruler, then the picture that matches IsInfrared.
        worker->SetRuler(ruler);
        worker->PushPicture(worker->IsInfrared() ? frame.infrared : frame.colour);
    }
    // The writers are pushed while the lock is held, so SetWriters cannot return while a replaced
    // writer is still receiving this frame.
    std::lock_guard lock(m_lockWriters);
    if (frame.colour.length > 0 && m_pWriters[1] != nullptr)
        m_pWriters[1]->PushFrame(frame);
    if (frame.infrared.length > 0 && m_pWriters[0] != nullptr)
        m_pWriters[0]->PushFrame(frame);
}

bool ZqvThreadVarnixRecvLiveVideo::PullOne(void* handle, int waitMs)
{
    const FrameLease frame(handle, waitMs);
    if (frame)
        HandleFrame(*frame);
    // True when a frame came, so the loop pulls again without sleeping.
    return static_cast<bool>(frame);
}
