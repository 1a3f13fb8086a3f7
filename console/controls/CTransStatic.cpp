/*
 * Paints its text centred in the widget, word-wrapped to the widget's width, as bold text in
 * m_crText over a black outline; SetFont and SetText only store their input and call update, and
 * the text is drawn in paintEvent.
 */
#include "console/controls/CTransStatic.h"

#include <QPainter>

namespace {

constexpr int kOutlineWidth = 2;

} // namespace

CTransStatic::CTransStatic(QWidget* parent)
    : QWidget(parent)
    , m_crText(Qt::white)
{
    MakeFont(QStringLiteral("MS Shell Dlg"), 30);
}

void CTransStatic::MakeFont(const QString& faceName, int height)
{
    QFont made(faceName.left(kMaxFaceNameLength));
    made.setPixelSize(height);
    made.setWeight(QFont::Bold);
    made.setItalic(false);
    setFont(made);
}

void CTransStatic::SetFont(const QString& faceName)
{
    MakeFont(faceName, 20);
    m_crText = Qt::white;
    update();
}

void CTransStatic::SetText(const QString& text)
{
    m_strText = text.trimmed();
    update();
}

void CTransStatic::paintEvent(QPaintEvent*)
{
    constexpr int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    QPainter painter(this);
    painter.setFont(font());
    // A zero-height box lets the height follow the wrapped text; centring that box means text
    // taller than the widget spills equally above and below.
    QRect textRect = painter.boundingRect(QRect(0, 0, width(), 0), flags, m_strText);
    textRect.moveCenter(rect().center());
    // A dark outline, the text drawn shifted up to two pixels every way, keeps it readable on light pictures.
    painter.setPen(Qt::black);
    // With kOutlineWidth 2 the offsets run from -2 to 2 on each axis and keep dx² + dy² ≤ 5, which
    // drops the four (±2, ±2) corners (8) and leaves 21 shadow draws under the coloured one.
    for (int dy = -kOutlineWidth; dy <= kOutlineWidth; ++dy)
        for (int dx = -kOutlineWidth; dx <= kOutlineWidth; ++dx)
            if (dx * dx + dy * dy <= kOutlineWidth * kOutlineWidth + 1)
                painter.drawText(textRect.translated(dx, dy), flags, m_strText);
    painter.setPen(m_crText);
    painter.drawText(textRect, flags, m_strText);
}
