/*
 * Draws the newest pushed JPEG picture into its target view on its own thread. PushPicture copies
 * into m_incoming under m_lockFrame and wakes the worker. DrawNewest swaps that buffer into
 * m_drawing and decodes outside the lock. A picture pushed during a draw overwrites any
 * still-waiting one, so only the newest is drawn.
 */
#include "console/ZqvThreadViewVideoFrame.h"

#include "console/controls/CBmpStatic.h"
#include "console/session/StreamLease.h"

ZqvThreadViewVideoFrame::ZqvThreadViewVideoFrame(bool infrared, Settings settings)
    : m_bInfrared(infrared)
    , m_settings(settings)
{
    SetName(infrared ? "infrared view" : "colour view");
}

ZqvThreadViewVideoFrame::~ZqvThreadViewVideoFrame()
{
    Stop(100);
}

void ZqvThreadViewVideoFrame::PushPicture(const ZqvVideoFrameBlock& picture)
{
    // A null or empty picture is dropped, and any waiting picture stays.
    if (picture.data == nullptr || picture.length <= 0)
        return;
    std::lock_guard lock(m_lockFrame);
    // A picture not yet drawn is overwritten here.
    CopyVideoFrame(m_incoming, picture);
    m_bNewFrame = true;
    m_pictureWake.notify_one();
}

void ZqvThreadViewVideoFrame::SetTarget(CBmpStatic* target)
{
    std::lock_guard lock(m_lockFrame);
    m_pTarget = target;
}

bool ZqvThreadViewVideoFrame::DrawNewest()
{
    CBmpStatic* target = nullptr;
    {
        std::lock_guard lock(m_lockFrame);
        // Without a target, the picture stays marked new and is drawn once a target is set.
        if (!m_bNewFrame || m_pTarget == nullptr)
            return false;
        // After the swap, the push side fills m_incoming while this thread reads m_drawing without
        // the lock.
        m_incoming.swap(m_drawing);
        m_bNewFrame = false;
        target = m_pTarget;
        target->SetRuler(m_nRuler.load(std::memory_order_relaxed));
        // m_bBusy is true during the draw and is what IsBusy reports.
        m_bBusy = true;
    }
    DrawFrame(m_drawing.data(), static_cast<int32_t>(m_drawing.size()), target);
    m_bBusy = false;
    return true;
}

void ZqvThreadViewVideoFrame::DrawFrame(const uint8_t* jpeg, int32_t length, CBmpStatic* target)
{
    int32_t width = 0;
    int32_t height = 0;
    // The header is read first so that CoverSize can choose a decode size no larger than the view
    // needs.
    if (!m_decoder.ReadHeader(jpeg, length, width, height))
        return;
    // Decoded no larger than the view needs; the frame's own size goes with it.
    const QSize cover = target->CoverSize(width, height);
    BgrPicture picture;
    if (!m_decoder.DecodeData(picture, cover.width(), cover.height()))
        return;
    target->ShowFrame(picture.bits, picture.size, picture.width, picture.height, width, height);
    const QString text = QStringLiteral("Resolution: %1 x %2").arg(width).arg(height);
    // The signal is emitted only when the resolution text changes, compared case-insensitively.
    if (text.compare(m_strLastResolution, Qt::CaseInsensitive) != 0) {
        m_strLastResolution = text;
        emit ResolutionText(text);
    }
}

void ZqvThreadViewVideoFrame::Run()
{
    SetState(StateRunning);
    // A picture that arrives while one is drawn is drawn right after it; between pictures the worker waits
    // to be woken by the next.
    while (!StopRequested()) {
        if (!DrawNewest())
            WaitForPicture(m_settings.idleSleepMs);
    }
    SetState(StateStopped);
}

void ZqvThreadViewVideoFrame::WaitForPicture(uint32_t ms)
{
    std::unique_lock lock(m_lockFrame);
    // The predicate ends the wait early on a drawable picture or a stop, and ignores spurious
    // wakeups; otherwise the wait ends after ms.
    m_pictureWake.wait_for(lock, std::chrono::milliseconds(ms),
        [this] { return (m_bNewFrame && m_pTarget != nullptr) || StopRequested(); });
}

void ZqvThreadViewVideoFrame::WakeWorker()
{
    // Notifying under the lock keeps the wakeup from slipping in between a waiter's predicate
    // check and its wait.
    std::lock_guard lock(m_lockFrame);
    m_pictureWake.notify_all();
}
