/*
 * Draws a push button entirely from one of five pictures chosen by state and adds its own check
 * and radio behaviour on top of QPushButton. event turns a checkable button into check or radio
 * mode when it is polished, the mouse and key handlers then change m_bChecked, and SetCheck posts
 * kSkinUncheck to the siblings so the other skinned buttons under the same parent drop their
 * check. Hover is tracked by hand, and m_bPressedByMouse keeps the hover look off while a left
 * press is held.
 */
#include "console/controls/CxSkinButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kSkinSide = 28;
constexpr int kFocusInset = 4;

struct SkinColours {
    QColor square;
    QColor pin;
    QColor outline;
};

// Renders one face of kSkinSide square: a fixed background fill, then a rounded square that is
// outlined only when the outline colour is valid, then the pin, rotated 30 degrees about a point
// near the centre.
QPixmap SkinPicture(const SkinColours& colours)
{
    QImage image(kSkinSide, kSkinSide, QImage::Format_RGB888);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours.outline.isValid() ? QPen(colours.outline, 2) : Qt::NoPen);
    painter.setBrush(colours.square);
    painter.drawRoundedRect(QRectF(1, 1, kSkinSide - 2, kSkinSide - 2), 5, 5);
    // The push-pin, leaning right: round head, collar and needle.
    painter.translate(14.5, 13.0);
    painter.rotate(30);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.pin);
    painter.drawEllipse(QPointF(0, -5.5), 4.5, 4.5);
    painter.drawRoundedRect(QRectF(-5.5, -1.5, 11, 3), 1.5, 1.5);
    painter.setPen(QPen(colours.pin, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 1.5), QPointF(0, 10.5));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

// Registered once during static initialisation, so every button shares one event type id.
const QEvent::Type CxSkinButton::kSkinUncheck = static_cast<QEvent::Type>(QEvent::registerEventType());

CxSkinButton::CxSkinButton(QWidget* parent)
    : QPushButton(parent)
{
    // Qt's own hover handling is off; mouseMoveEvent and leaveEvent keep m_bHovering instead, and
    // mouse tracking lets moves arrive without a button held.
    setAttribute(Qt::WA_Hover, false);
    setMouseTracking(true);
}

CxSkinButton::Images CxSkinButton::ProgramImages()
{
    const QColor white(0xFF, 0xFF, 0xFF);
    // Normal, hover and pressed differ only in the square's colour, and focus is the normal
    // picture with an outline added.
    return { .normal = SkinPicture({ QColor(0x5B, 0x7A, 0x93), white, {} }),
        .pressed = SkinPicture({ QColor(0x2E, 0x55, 0x8C), white, {} }),
        .disabled = SkinPicture({ QColor(0xA6, 0xA6, 0xA6), QColor(0xE2, 0xE2, 0xE2), {} }),
        .hover = SkinPicture({ QColor(0x86, 0xA3, 0xBA), white, {} }),
        .focus = SkinPicture({ QColor(0x5B, 0x7A, 0x93), white, QColor(0x1B, 0x26, 0x33) }) };
}

void CxSkinButton::SetSkin()
{
    SetSkin(ProgramImages());
}

void CxSkinButton::SetSkin(const Images& images)
{
    m_images = images;
    // A null normal picture leaves the size as it was, and sizeHint then falls back to
    // QPushButton's.
    if (!m_images.normal.isNull())
        setFixedSize(m_images.normal.size());
    updateGeometry();
    update();
}

QSize CxSkinButton::sizeHint() const
{
    return m_images.normal.isNull() ? QPushButton::sizeHint() : m_images.normal.size();
}

void CxSkinButton::SetCheck(int n)
{
    m_bChecked = n != 0;
    // The mode is tested after storing, so SetCheck(1) on a push button still leaves m_bChecked
    // false.
    if (m_nMode == kModePush)
        m_bChecked = false;
    // Only checking posts; SetCheck(0) on a radio button clears this one alone, and each sibling
    // clears itself when its event loop delivers the posted event.
    if (m_nMode == kModeRadio && n != 0 && parentWidget() != nullptr) {
        for (QWidget* other : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != this)
                QCoreApplication::postEvent(other, new QEvent(kSkinUncheck));
        }
    }
    update();
}

bool CxSkinButton::event(QEvent* event)
{
    // From here on m_nMode replaces Qt's checked state, and setCheckable(false) stops QPushButton
    // toggling a state of its own on a click; since isCheckable is then false, this runs only
    // once.
    if (event->type() == QEvent::Polish && isCheckable()) {
        m_nMode = autoExclusive() ? kModeRadio : kModeCheck;
        setCheckable(false);
    }
    if (event->type() == kSkinUncheck) {
        if (m_bChecked) {
            m_bChecked = false;
            update();
        }
        // Consumed here, so the base class never sees the custom type.
        return true;
    }
    return QPushButton::event(event);
}

void CxSkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    const auto draw = [&](const QPixmap& image) {
        // A null picture is replaced by the palette's button colour.
        if (image.isNull())
            painter.fillRect(rect(), face);
        else
            painter.drawPixmap(0, 0, image);
    };
    const bool enabled = isEnabled();
    // First match wins: disabled, then held down or checked, then no normal picture, then hover,
    // focus and normal; a checked button therefore keeps the pressed look under the pointer.
    if (!enabled)
        draw(m_images.disabled);
    else if (isDown() || m_bChecked)
        draw(m_images.pressed);
    else if (m_images.normal.isNull())
        draw({});
    else if (m_bHovering && !m_images.hover.isNull())
        draw(m_images.hover);
    else if (hasFocus() && !m_images.focus.isNull())
        draw(m_images.focus);
    else
        draw(m_images.normal);
    // The focus frame is drawn inset by kFocusInset over whichever picture was chosen, so focus
    // shows even without a focus picture.
    if (enabled && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CxSkinButton::mousePressEvent(QMouseEvent* event)
{
    // A left press ends the hover look, and no move can restore it until the press mark is cleared
    // on release or focus loss.
    if (event->button() == Qt::LeftButton)
        m_bHovering = false;
    QPushButton::mousePressEvent(event);
    // Marks a left press that is still held; mouseReleaseEvent requires it before a radio button
    // checks itself.
    if (event->button() == Qt::LeftButton)
        m_bPressedByMouse = true;
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* event)
{
    // While pressed, the base class keeps the pushed look on whether the cursor is over the button.
    if (!m_bPressedByMouse && !m_bHovering && rect().contains(event->position().toPoint())) {
        m_bHovering = true;
        update();
    }
    QPushButton::mouseMoveEvent(event);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only a release over the button counts: a check button toggles, a radio button only
        // checks, and a radio button is unchecked only through a sibling's kSkinUncheck.
        if (hitButton(event->position().toPoint())) {
            if (m_nMode == kModeCheck)
                SetCheck(m_bChecked ? 0 : 1);
            else if (m_nMode == kModeRadio && m_bPressedByMouse)
                SetCheck(1);
        }
        m_bPressedByMouse = false;
    }
    QPushButton::mouseReleaseEvent(event);
}

void CxSkinButton::leaveEvent(QEvent* event)
{
    m_bHovering = false;
    update();
    QPushButton::leaveEvent(event);
}

void CxSkinButton::focusOutEvent(QFocusEvent* event)
{
    // Losing focus during a press drops the press mark, so the release that follows does not check
    // a radio button.
    m_bPressedByMouse = false;
    QPushButton::focusOutEvent(event);
}

void CxSkinButton::keyPressEvent(QKeyEvent* event)
{
    // Space changes the check on the key press, before the base class handles the key.
    if (event->key() == Qt::Key_Space) {
        if (m_nMode == kModeCheck)
            SetCheck(m_bChecked ? 0 : 1);
        else if (m_nMode == kModeRadio)
            SetCheck(1);
    }
    QPushButton::keyPressEvent(event);
}
