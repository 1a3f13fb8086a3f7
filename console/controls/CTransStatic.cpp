#include "CTransStatic.h"

#include <QPainter>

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
    painter.setPen(m_crText);
    QRect textRect = painter.boundingRect(QRect(0, 0, width(), 0), flags, m_strText);
    textRect.moveCenter(rect().center());
    painter.drawText(textRect, flags, m_strText);
}
