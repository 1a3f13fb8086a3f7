#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A text label drawn over whatever lies below it: no background, word-wrapped, centred, outlined in black.
class CTransStatic : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxFaceNameLength = 31;

    explicit CTransStatic(QWidget* parent = nullptr);

    // Bold white text of 20 pixels in the given face (at most 31 characters are kept).
    void SetFont(const QString& faceName);
    // Stores the text without its leading and trailing blanks and repaints.
    void SetText(const QString& text);
    const QString& GetText() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MakeFont(const QString& faceName, int height);

    QColor m_crText;
    QString m_strText;
};
