#pragma once

#include "console/BgrJpegDecoder.h"

#include "client/include/PelmarondClient64.h"
#include "foundation/ZqvThread.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class CBmpStatic;

struct ViewVideoFrameSettings {
    // Longest wait for a new picture before the worker looks at its commands again.
    uint32_t idleSleepMs = 10;
};

// Decodes the newest picture of one live stream, no larger than its view draws it, and hands it to its view. The live
// worker writes each new picture into the incoming copy; the worker swaps it with its drawing copy and draws that one,
// so pictures that arrive while it draws replace each other and only the newest is drawn.
class ZqvThreadViewVideoFrame : public QObject, public ZqvThread {
    Q_OBJECT
public:
    using Settings = ViewVideoFrameSettings;

    // infrared: draws the infrared picture of each frame, else the colour picture.
    explicit ZqvThreadViewVideoFrame(bool infrared, Settings settings = {});
    ~ZqvThreadViewVideoFrame() override;

    bool IsInfrared() const { return m_bInfrared; }
    // Copies the picture into the incoming copy, replacing one not drawn yet.
    void PushPicture(const ZqvVideoFrameBlock& picture);
    // null = draw nothing.
    void SetTarget(CBmpStatic* target);
    // Handed to the target's ruler with the next picture drawn.
    void SetRuler(int32_t ruler) { m_nRuler.store(ruler, std::memory_order_relaxed); }
    // True from taking the target until the picture is handed over.
    bool IsBusy() const { return m_bBusy.load(); }

    // One pass: draws the newest picture when there is one and a target; true when it did.
    bool DrawNewest();

signals:
    // "Resolution: <width> x <height>" of a picture drawn, whenever it changes.
    void ResolutionText(const QString& text);

protected:
    void Run() override;
    void WakeWorker() override;

private:
    // Waits up to ms for a new picture or a stop.
    void WaitForPicture(uint32_t ms);
    void DrawFrame(const uint8_t* jpeg, int32_t length, CBmpStatic* target);

    const bool m_bInfrared;
    const Settings m_settings;
    std::mutex m_lockFrame; // the incoming copy, the new-frame flag, the target and the swap
    std::condition_variable m_pictureWake;
    std::vector<uint8_t> m_incoming;
    std::vector<uint8_t> m_drawing;
    bool m_bNewFrame = false;
    CBmpStatic* m_pTarget = nullptr;
    std::atomic<bool> m_bBusy { false };
    std::atomic<int32_t> m_nRuler { 1 };
    BgrJpegDecoder m_decoder;
    QString m_strLastResolution;
};
