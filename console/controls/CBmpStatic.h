#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/controls/BgrFrame.h"
#include "console/controls/LatestValueMailbox.h"
#include "console/controls/LiveViewGeometry.h"
#include "console/controls/ZoneList.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class QPainter;

// The live view. Shows decoded video frames fitted into the control, with a pixel ruler at the right
// edge and, while zone editing is on, the detection-zone polygons; or, in aiming mode, under the aiming
// overlay. The user draws new zones with the mouse: left clicks add points, a right click closes the
// polygon into the zone list.
//
// ShowFrame may be called from a worker thread: it composes the picture into an image back buffer there
// and hands it to the UI thread through a latest-value mailbox, asking for one repaint at a time;
// paintEvent draws the newest picture, then the ruler and the zones. Every other member belongs to the
// UI thread.
class CBmpStatic : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kMaxZonePoints = ZoneList::kMaxPoints;

    explicit CBmpStatic(QWidget* parent = nullptr);
    ~CBmpStatic() override;

    // Any thread. bits: length bytes of 24-bit BGR rows, each padded to a multiple of 4 bytes; a positive
    // height means bottom row first, a negative one top row first. Ignored while the control is hidden
    // and when the bytes do not hold the whole picture. frameWidth x frameHeight: the frame's own size
    // when the bits hold it scaled down (0: the picture's size); what counts in frame pixels uses it.
    void ShowFrame(const uint8_t* bits, int32_t length, int32_t width, int32_t height, int32_t frameWidth = 0,
        int32_t frameHeight = 0);
    // Any thread: while on, CoverSize tells the smallest picture that fills the area a frame is drawn in.
    void SetScaledDecoding(bool on) { m_bScaledDecoding.store(on); }
    // Any thread: the size a frame of frameWidth x frameHeight pixels is drawn at; empty while scaled
    // decoding is off, so that the frame is decoded whole.
    QSize CoverSize(int32_t frameWidth, int32_t frameHeight) const;
    // Any thread: the size of the control, in which pictures are composed.
    QSize ClientSize() const { return m_clientSize.load(); }
    // Drops the shown picture: the control shows its placeholder until the next frame.
    void ClearFrame();
    // index < 0 empties the zone list; otherwise that zone is removed and the selection follows it.
    void DeleteZone(int32_t index);

    // What ShowFrame draws.
    static constexpr int32_t kDrawLive = 0; // the frame fitted between white bars, the ruler and the zones
    static constexpr int32_t kDrawAiming = 1; // the frame under the aiming overlay
    static constexpr int32_t kDrawStill = 2; // a still picture inset by 3 pixels on the window colour
    // Any thread.
    void SetDrawMode(int32_t mode) { m_nDrawMode.store(mode); }
    // Any thread. 1 = the ruler is drawn; any other value = no ruler.
    void SetRuler(int32_t ruler) { m_nRuler.store(ruler); }
    int32_t Ruler() const { return m_nRuler.load(); }
    // Any thread: the size of the last frame shown, as passed to ShowFrame (0 before the first).
    int32_t FrameWidth() const { return m_nFrameWidth.load(); }
    int32_t FrameHeight() const { return m_nFrameHeight.load(); }
    // Makes the picture painted over the whole control while no frame is shown, at the control's size.
    using PlaceholderMaker = std::function<QPixmap(QSize)>;
    void SetPlaceholder(PlaceholderMaker makePlaceholder);

    // Zone editing: while on, the zones are drawn over the frame and clicks draw new ones.
    void SetZoneEditing(bool editing);
    bool IsZoneEditing() const { return m_bZoneEditing != 0; }
    // The zones, in client pixels.
    const ZoneList& Zones() const { return m_zones; }
    // Replaces the zones; any polygon in progress is dropped.
    void SetZones(ZoneList zones);
    // The zone drawn highlighted.
    int32_t SelectedZone() const { return m_nSelectedZone; }
    void SelectZone(int32_t index);
    // The polygon being drawn; empty while none is in progress.
    const ZqvZone& WorkZone() const { return m_workZone; }
    // No polygon in progress: the next left click starts one.
    bool IsPolygonClosed() const { return m_bPolygonClosed != 0; }

signals:
    // A polygon was closed and appended to the zones.
    void ZoneClosed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Picture {
        QImage image;
        int32_t frameWidth = 0;
        int32_t frameHeight = 0;
        bool aiming = false;
        bool ruler = false;
    };

    struct BackBuffer {
        QImage image;
        QRect picture; // where the last frame was drawn; the rest is white
    };

    BackBuffer& FreeBackBuffer(QSize client);
    void ComposeFitted(const BgrFrame& frame, BackBuffer& buffer, bool still);
    void ComposeAiming(const BgrFrame& frame, BackBuffer& buffer);
    void DrawRuler(QPainter& painter) const;
    void DrawZones(QPainter& painter) const;
    void AddZonePoint(QPoint point);
    bool CloseWorkZone();

    // Worker side: the back buffers, guarded by m_lockCompose. Of the frame buffers, one may be painted
    // by the UI thread and one wait in the mailbox; the third is always free for the next frame, so no
    // frame copies a buffer still in use.
    std::mutex m_lockCompose;
    std::array<BackBuffer, 3> m_dcFrames;
    QImage m_dcOverlay;
    AimingLayout m_aimLayout;

    LatestValueMailbox<Picture> m_mailbox;
    std::atomic<QSize> m_clientSize;
    std::atomic<bool> m_bShown { false };
    std::atomic<bool> m_bScaledDecoding { false };

    std::atomic<int32_t> m_nDrawMode { 0 };
    std::atomic<int32_t> m_nRuler { 1 };
    std::atomic<int32_t> m_nFrameWidth { 0 };
    std::atomic<int32_t> m_nFrameHeight { 0 };

    // UI side: the picture painted, the placeholder and the zones.
    Picture m_shown;
    PlaceholderMaker m_makePlaceholder;
    QPixmap m_placeholder; // made for the control's present size
    int32_t m_bZoneEditing = 0;
    ZoneList m_zones;
    int32_t m_bPolygonClosed = 0;
    ZqvZone m_workZone {};
    int32_t m_nSelectedZone = 0;
};

// Paints a 24-bit picture (length bytes of rows padded to 4 bytes; a negative height means top row first) into
// a record view, which draws it still: fitted inside a 3-pixel margin on the window colour. Any thread; a null
// window paints nothing.
void PaintDibToWindow(const uint8_t* rows, int32_t length, int32_t width, int32_t height, CBmpStatic* window);
