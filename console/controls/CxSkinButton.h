#pragma once

#include <QEvent>
#include <QPixmap>
#include <QPushButton>

// A push button whose whole face is a picture, one per state: normal, pressed, disabled, hover and focus.
// It draws no caption and no border (its text stays its accessible name) and can act as a check box or as a
// radio button whose checked look is the pressed picture.
class CxSkinButton : public QPushButton {
    Q_OBJECT
public:
    enum Mode { kModePush = 0, kModeCheck = 2, kModeRadio = 4 };

    struct Images {
        QPixmap normal;
        QPixmap pressed;
        QPixmap disabled;
        QPixmap hover;
        QPixmap focus;
    };

    // Posted to the other controls of a radio button's group when it is checked; a checked skinned button
    // clears its check.
    static const QEvent::Type kSkinUncheck;

    explicit CxSkinButton(QWidget* parent = nullptr);

    // A button that a form made checkable becomes a check button when it is first polished, a radio button
    // when it is also auto-exclusive; the button keeps its check itself from then on.
    void SetMode(Mode mode) { m_nMode = mode; }
    Mode GetMode() const { return m_nMode; }

    // Takes the program's five pictures and the normal picture's size.
    void SetSkin();
    // Takes the given pictures (any may be null) and the normal picture's size.
    void SetSkin(const Images& images);
    // The program's pictures: a white push-pin on a rounded blue-grey square, 28 x 28.
    static Images ProgramImages();

    // 1 when checked, else 0.
    int GetCheck() const { return m_bChecked ? 1 : 0; }
    // Any n other than 0 checks a check or radio button; a push button stays unchecked. Checking a radio
    // button posts kSkinUncheck to every other control of its group (the siblings under the same parent).
    void SetCheck(int n);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Images m_images;
    Mode m_nMode = kModePush;
    bool m_bChecked = false;
    bool m_bHovering = false;
    bool m_bPressedByMouse = false;
};
