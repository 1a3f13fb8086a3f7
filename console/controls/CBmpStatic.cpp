/*
 * Composes each decoded BGR frame into one of three reusable back buffers on the calling thread,
 * under m_lockCompose, and posts the result to the UI thread through the mailbox; paintEvent takes
 * the newest picture and draws it, then the ruler and zones over it. Fitted and still modes
 * stretch the frame into a rectangle from the geometry helpers. Aiming mode stretches it over the
 * whole control and blends a cached overlay everywhere except three clear windows. Mouse releases
 * build a work polygon that a right click appends to the zone list, and deletions keep the
 * selection index in step.
 */
#include "console/controls/CBmpStatic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Aiming mode draws on every second call, counted over all controls.
std::atomic<unsigned> g_aimingCalls { 0 };

bool AimingTurn()
{
    // fetch_add returns the count before this call, so calls 0, 2, 4 skip and calls 1, 3, 5 draw.
    // The counter is shared by every control in this file, and relaxed order is enough because
    // only the parity is used.
    return g_aimingCalls.fetch_add(1, std::memory_order_relaxed) % 2 == 1;
}

// The 2-pixel pen is centred on the path, so the outline reaches one pixel outside bar on each
// side.
void DrawRoundedBar(QPainter& painter, const QRect& bar, const QColor& outline, const QColor& fill)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(bar), 1.0, 1.0);
    painter.setPen(QPen(outline, 2.0));
    painter.setBrush(fill);
    painter.drawPath(path);
}

void DrawOutline(QPainter& painter, const QRect& window, const QColor& colour)
{
    // The 4-pixel pen is centred on the rectangle's edge, so the line covers two pixels on either
    // side of it.
    painter.setPen(QPen(colour, 4.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(window));
}

// The part of an aiming window that is left clear of the overlay.
QRect ClearWindow(const QRect& window)
{
    // Only the top-left corner moves inward: a window at (10,10) of 20 x 20 becomes (11,11) of 19
    // x 19.
    return window.adjusted(1, 1, 0, 0);
}

// Built once per client size by ComposeAiming and then blended at low opacity, so its white areas
// lighten the frame and its black outlines darken it.
QImage DrawAimingOverlay(const AimingLayout& layout)
{
    QImage overlay(layout.client, QImage::Format_RGB32);
    overlay.fill(Qt::white);
    QPainter painter(&overlay);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawRoundedBar(painter, layout.horizontalBar, QColor(0, 255, 0), Qt::black);
    DrawRoundedBar(painter, layout.verticalBar, QColor(0, 255, 0), Qt::black);
    DrawOutline(painter, layout.top, Qt::black);
    DrawOutline(painter, layout.middle.adjusted(-4, -4, 4, 4), QColor(0, 255, 0));
    DrawOutline(painter, layout.middle, Qt::black);
    DrawOutline(painter, layout.bottom, Qt::black);
    return overlay;
}

// A circle at the first point; with two points or more, segments joining them with a circle at each;
// closed: a last segment back to the first point.
void DrawPolygon(QPainter& painter, const ZqvZone& zone, bool closed)
{
    // Clamping keeps the PointX and PointY indexing inside the arrays; a negative iNumPoint counts
    // as 0, so nothing is drawn.
    const int32_t count = std::clamp(zone.iNumPoint, 0, CBmpStatic::kMaxZonePoints);
    if (count == 0)
        return;
    const auto point = [&zone](int32_t i) { return QPoint(zone.PointX[i], zone.PointY[i]); };
    // The circle fits a 6 x 6 box whose corner sits 3 pixels left of and above the point: a point
    // at (10,20) gets a circle spanning 7..13 and 17..23.
    const auto circle
        = [&painter](QPoint centre) { painter.drawEllipse(QRectF(centre.x() - 3, centre.y() - 3, 6, 6)); };
    circle(point(0));
    if (count < 2)
        return;
    for (int32_t i = 1; i < count; ++i) {
        painter.drawLine(point(i - 1), point(i));
        circle(point(i));
    }
    // Stored zones are drawn closed; the work zone is passed open, so it shows no closing edge
    // until the right click.
    if (closed)
        painter.drawLine(point(count - 1), point(0));
}

} // namespace

CBmpStatic::CBmpStatic(QWidget* parent)
    : QWidget(parent)
    , m_clientSize(size())
{
    // Every paint covers the whole control, so a new picture repaints the control alone, not the window
    // behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CBmpStatic::~CBmpStatic()
{
    // A frame being composed on a worker thread finishes before the control goes away.
    {
        std::lock_guard lock(m_lockCompose);
    }
}

// Reads only atomics, so any thread may call it. The switch follows the one ShowFrame uses: aiming
// fills the whole client, still uses the inset picture rectangle, and every other mode uses the
// live fit.
QSize CBmpStatic::CoverSize(int32_t frameWidth, int32_t frameHeight) const
{
    const QSize client = m_clientSize.load();
    if (!m_bScaledDecoding.load() || client.isEmpty())
        return {};
    switch (m_nDrawMode.load()) {
    case kDrawAiming:
        return client;
    case kDrawStill:
        return FitPictureRect(client, frameWidth, frameHeight).size();
    default:
        return FitFrameRect(client, frameWidth, frameHeight).size();
    }
}

void CBmpStatic::ShowFrame(
    const uint8_t* bits, int32_t length, int32_t width, int32_t height, int32_t frameWidth, int32_t frameHeight)
{
    // A hidden control skips all work, including the frame-size update further down.
    if (!m_bShown.load(std::memory_order_relaxed))
        return;
    const qint64 stride = BgrRowStride(width);
    // Rejecting a height of 0 and anything beyond ±kMaxFrameSide also keeps std::abs away from
    // INT32_MIN. A zero stride from BgrRowStride rejects an unusable width.
    if (bits == nullptr || stride == 0 || height == 0 || height < -kMaxFrameSide || height > kMaxFrameSide)
        return;
    const int32_t rows = std::abs(height);
    // stride is 64-bit, so stride x rows is computed without int overflow before it is compared
    // with length.
    if (length < stride * rows)
        return;
    const BgrFrame frame { bits, stride, width, rows, height > 0 };
    const QSize client = m_clientSize.load();

    // The fallback copies height with its sign, so a top-down picture records a negative
    // frameHeight.
    if (frameWidth <= 0 || frameHeight == 0) {
        frameWidth = width;
        frameHeight = height;
    }

    // The frame size is stored even when the client is empty, so FrameWidth and FrameHeight report
    // it before the control is laid out.
    std::lock_guard lock(m_lockCompose);
    m_nFrameWidth = frameWidth;
    m_nFrameHeight = frameHeight;
    if (client.isEmpty())
        return;
    Picture picture;
    picture.frameWidth = frameWidth;
    picture.frameHeight = frameHeight;
    // The mode is read once, so the composition and picture.ruler agree for this frame even if
    // SetDrawMode runs at the same time.
    const int32_t mode = m_nDrawMode;
    const bool aiming = mode == kDrawAiming;
    // Skipped aiming frames have still updated the frame size above.
    if (aiming && !AimingTurn())
        return;
    // The buffer is chosen under the lock, so two workers calling at once never compose into the
    // same one.
    BackBuffer& buffer = FreeBackBuffer(client);
    if (aiming)
        ComposeAiming(frame, buffer);
    else
        ComposeFitted(frame, buffer, mode == kDrawStill);
    picture.aiming = aiming;
    picture.ruler = mode == kDrawLive && m_nRuler == 1;
    // Assigning shares the QImage data. While a Picture holds it, the buffer is not detached,
    // which is how FreeBackBuffer recognises a buffer still in use.
    picture.image = buffer.image;
    // Painted as soon as the UI thread takes the call, not one more pass of its event loop later.
    if (m_mailbox.Post(std::move(picture)))
        QMetaObject::invokeMethod(
            this, [this] { repaint(); }, Qt::QueuedConnection);
}

// The frame-size arguments are left at 0, so ShowFrame takes the picture's own size as the frame
// size.
void PaintDibToWindow(const uint8_t* rows, int32_t length, int32_t width, int32_t height, CBmpStatic* window)
{
    if (window != nullptr)
        window->ShowFrame(rows, length, width, height);
}

// Walks the buffers in order. The first one whose size no longer matches the client is
// reallocated, filled white, and has its picture rectangle reset so the next compose refills it.
// Otherwise the first buffer no Picture still shares is returned.
CBmpStatic::BackBuffer& CBmpStatic::FreeBackBuffer(QSize client)
{
    for (BackBuffer& buffer : m_dcFrames) {
        if (buffer.image.size() != client) {
            buffer.image = QImage(client, QImage::Format_RGB32);
            buffer.image.fill(Qt::white);
            buffer.picture = QRect();
            return buffer;
        }
        if (buffer.image.isDetached())
            return buffer;
    }
    return m_dcFrames[0]; // not reached while the UI thread holds at most two
}

void CBmpStatic::ComposeFitted(const BgrFrame& frame, BackBuffer& buffer, bool still)
{
    const QRect fit = still ? FitPictureRect(buffer.image.size(), frame.width, frame.rows)
                            : FitFrameRect(buffer.image.size(), frame.width, frame.rows);
    // Refilling only when the fit rectangle moves keeps the bars from being redrawn on every
    // frame. Still mode refills every time.
    if (fit != buffer.picture || still) {
        buffer.image.fill(still ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white)); // around the picture
        buffer.picture = fit;
    }
    StretchBgrFrame(frame, buffer.image, fit);
}

void CBmpStatic::ComposeAiming(const BgrFrame& frame, BackBuffer& buffer)
{
    QImage& image = buffer.image;
    const QSize client = image.size();
    // The layout and overlay are recomputed only when the client size changes; both are
    // worker-side state, guarded by the lock ShowFrame holds.
    if (m_aimLayout.client != client || m_dcOverlay.size() != client) {
        m_aimLayout = ComputeAimingLayout(client);
        m_dcOverlay = DrawAimingOverlay(m_aimLayout);
    }
    const QRect top = ClearWindow(m_aimLayout.top);
    const QRect middle = ClearWindow(m_aimLayout.middle);
    const QRect bottom = ClearWindow(m_aimLayout.bottom);
    const QPoint centre = m_aimLayout.centre;

    // Recording the whole image makes the next fitted compose into this buffer see a changed
    // rectangle and refill its bars.
    buffer.picture = image.rect();
    StretchBgrFrame(frame, image, image.rect());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(67, 127, 67);
    const QColor fill(67, 67, 67);
    // Two 4-pixel bars cross at the centre, spanning the middle window's width and height.
    DrawRoundedBar(painter, QRect(middle.left(), centre.y() - 2, middle.width(), 4), outline, fill);
    DrawRoundedBar(painter, QRect(centre.x() - 2, middle.top(), 4, middle.height()), outline, fill);

    // The clip subtracts the three clear windows, so the overlay tints only what lies outside
    // them; 60/255 blends roughly 24% overlay over the frame.
    painter.setClipRegion(QRegion(image.rect()) - top - middle - bottom);
    painter.setOpacity(60.0 / 255.0);
    painter.drawImage(0, 0, m_dcOverlay);
}

void CBmpStatic::ClearFrame()
{
    // Taking the pending picture too stops a frame already posted from reappearing on the next
    // paint.
    m_mailbox.Take();
    m_shown = Picture();
    update();
}

void CBmpStatic::paintEvent(QPaintEvent*)
{
    // Without a new picture, the last one shown is painted again, as after an expose.
    if (std::optional<Picture> newest = m_mailbox.Take())
        m_shown = std::move(*newest);
    QPainter painter(this);
    // The placeholder is remade only when no picture is shown and the control's size differs from
    // the one it was made for.
    if (m_shown.image.isNull() && m_makePlaceholder && m_placeholder.size() != size())
        m_placeholder = m_makePlaceholder(size());
    const QSize covered = m_shown.image.isNull() ? m_placeholder.size() : m_shown.image.size();
    // Before the first picture without a placeholder, or after a resize until the next picture.
    if (covered.width() < width() || covered.height() < height())
        painter.fillRect(rect(), palette().window());
    if (m_shown.image.isNull()) {
        if (!m_placeholder.isNull())
            painter.drawPixmap(0, 0, m_placeholder);
        return;
    }
    painter.drawImage(0, 0, m_shown.image);
    // Aiming pictures carry their overlay already, so the ruler and zones are skipped.
    if (m_shown.aiming)
        return;
    if (m_shown.ruler)
        DrawRuler(painter);
    DrawZones(painter);
}

void CBmpStatic::DrawRuler(QPainter& painter) const
{
    // The ruler is laid out over the composed image, and its labels use the frame size carried
    // with the picture.
    const RulerLayout ruler
        = ComputeRuler(QRect(QPoint(0, 0), m_shown.image.size()), m_shown.frameWidth, m_shown.frameHeight);
    if (ruler.ticks.empty())
        return;
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.setFont(font());
    painter.drawLine(ruler.axisX, ruler.top, ruler.axisX, ruler.bottom);
    for (const RulerTick& tick : ruler.ticks) {
        painter.drawLine(tick.left, tick.y, ruler.axisX, tick.y);
        if (!tick.label.isEmpty() && tick.labelRect.isValid())
            painter.drawText(tick.labelRect, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, tick.label);
    }
}

void CBmpStatic::DrawZones(QPainter& painter) const
{
    if (m_bZoneEditing == 0)
        return;
    const QPen red(QColor(255, 0, 0), 2);
    const QPen green(QColor(0, 255, 0), 2);
    painter.setBrush(Qt::NoBrush);
    for (int32_t i = 0; i < m_zones.Count(); ++i) {
        // Right after a close, m_nSelectedZone equals the index the new zone received, so that
        // zone is drawn green.
        painter.setPen(i == m_nSelectedZone ? green : red);
        DrawPolygon(painter, m_zones[i], true);
    }
    painter.setPen(green);
    DrawPolygon(painter, m_workZone, false);
}

void CBmpStatic::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The click is accepted and stops here if editing is off, no polygon is in progress, or
        // Append refuses the zone.
        if (m_bZoneEditing == 0 || m_bPolygonClosed != 0 || !CloseWorkZone()) {
            event->accept(); // not passed on
            return;
        }
        update();
        emit ZoneClosed();
    } else if (event->button() == Qt::LeftButton && m_bZoneEditing != 0) {
        AddZonePoint(event->position().toPoint());
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void CBmpStatic::AddZonePoint(QPoint point)
{
    // The first left click after a close starts a fresh polygon.
    if (m_bPolygonClosed != 0) {
        m_workZone = ZqvZone {};
        m_bPolygonClosed = 0;
        m_nSelectedZone = m_zones.Count(); // the new zone will be the highlighted one
    }
    const int32_t count = m_workZone.iNumPoint;
    // Points beyond kMaxZonePoints are dropped without notice, and a negative count adds none.
    if (count < 0 || count >= kMaxZonePoints)
        return;
    m_workZone.PointX[count] = point.x();
    m_workZone.PointY[count] = point.y();
    m_workZone.iNumPoint = count + 1;
}

bool CBmpStatic::CloseWorkZone()
{
    // On refusal the work zone stays open, so further left clicks keep adding to it.
    if (!m_zones.Append(m_workZone))
        return false;
    m_workZone = ZqvZone {};
    m_bPolygonClosed = 1;
    return true;
}

void CBmpStatic::DeleteZone(int32_t index)
{
    if (index < 0) {
        m_zones.Clear();
        m_nSelectedZone = 0;
    } else if (m_zones.Remove(index)) {
        // The selection moves down when a zone at or before it is removed. With selected 2,
        // removing 1 or 2 gives 1, and removing 3 leaves 2. Selected 0 stays 0.
        if (m_nSelectedZone >= index)
            m_nSelectedZone = std::max(m_nSelectedZone - 1, 0);
    } else {
        return;
    }
    update();
}

void CBmpStatic::SetPlaceholder(PlaceholderMaker makePlaceholder)
{
    m_makePlaceholder = std::move(makePlaceholder);
    m_placeholder = QPixmap();
    update();
}

void CBmpStatic::SetZoneEditing(bool editing)
{
    m_bZoneEditing = editing ? 1 : 0;
    update();
}

void CBmpStatic::SetZones(ZoneList zones)
{
    m_zones = std::move(zones);
    m_workZone = ZqvZone {};
    // Marked closed, so the next left click starts a new polygon rather than extending a dropped
    // one.
    m_bPolygonClosed = 1;
    update();
}

void CBmpStatic::SelectZone(int32_t index)
{
    m_nSelectedZone = index;
    update();
}

void CBmpStatic::resizeEvent(QResizeEvent* event)
{
    // Stored for the worker side: the next ShowFrame composes at this size, and FreeBackBuffer
    // reallocates mismatched buffers.
    m_clientSize.store(size());
    QWidget::resizeEvent(event);
}

void CBmpStatic::showEvent(QShowEvent* event)
{
    // Frames start being composed once the control is shown, and stop again in hideEvent.
    m_bShown.store(true);
    QWidget::showEvent(event);
}

void CBmpStatic::hideEvent(QHideEvent* event)
{
    m_bShown.store(false);
    QWidget::hideEvent(event);
}
