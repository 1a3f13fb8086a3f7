/*
 * Drives CxSkinButton inside a window of three buttons and a label, with the program's picture set
 * loaded by the fixture. Shows compares two face pixels with a picture, and ShowsFace compares
 * them with the palette's button colour. The tests check the precedence of focus, hover, pushed
 * and disabled pictures, and a press that follows the cursor in and out. They also check the check
 * rules of check, push and radio modes, where radio groups clear each other through posted
 * kSkinUncheck events.
 */
#include "console/controls/CxSkinButton.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Images = CxSkinButton::Images;

// Two points of the face away from the pin and from the focus rectangle: inside the square and on its edge.
constexpr QPoint kInside(6, 6);
constexpr QPoint kEdge(1, 14);

// Only the two sample pixels are compared, which is enough to tell the five pictures apart at
// these points.
bool Shows(CxSkinButton& button, const QPixmap& picture)
{
    const QImage face = button.grab().toImage();
    const QImage expected = picture.toImage();
    return face.pixel(kInside) == expected.pixel(kInside) && face.pixel(kEdge) == expected.pixel(kEdge);
}

bool ShowsFace(CxSkinButton& button)
{
    const QColor face = button.palette().color(QPalette::Button);
    return button.grab().toImage().pixelColor(kInside) == face;
}

class CxSkinButtonTest : public ::testing::Test {
protected:
    // Three buttons with the same text and a plain label, laid out and shown before each test.
    CxSkinButtonTest()
    {
        auto* layout = new QVBoxLayout(&window);
        for (auto& button : buttons) {
            button = new CxSkinButton(&window);
            button->setText("Get GPS");
            layout->addWidget(button);
        }
        label = new QLabel("other control", &window);
        layout->addWidget(label);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    Images images = CxSkinButton::ProgramImages();
    QWidget window;
    CxSkinButton* buttons[3] {};
    QLabel* label = nullptr;
};

TEST_F(CxSkinButtonTest, EachStateShowsItsPictureInOrderOfPrecedence)
{
    CxSkinButton& button = *buttons[0];
    // SetSkin without arguments uses the program pictures and makes the button 28×28.
    button.SetSkin();
    EXPECT_EQ(button.size(), QSize(28, 28));
    EXPECT_EQ(images.normal.size(), QSize(28, 28));
    EXPECT_EQ(button.text(), "Get GPS"); // kept as its name, never drawn
    std::filesystem::create_directories("/work/shots/console");

    button.clearFocus(); // the window gave its first control the focus
    QTRY_VERIFY(!button.hasFocus());
    EXPECT_TRUE(Shows(button, images.normal));
    // The five pictures side by side, 28 pixels apart, in the order normal, pressed, disabled,
    // hover, focus. The strip is saved six times larger as a picture file.
    QImage strip(5 * 28, 28, QImage::Format_RGB888);
    QPainter painter(&strip);
    int x = 0;
    for (const QPixmap* picture : { &images.normal, &images.pressed, &images.disabled, &images.hover, &images.focus }) {
        painter.drawPixmap(x, 0, *picture);
        x += 28;
    }
    painter.end();
    strip.scaled(strip.size() * 6).save("/work/shots/console/CxSkinButton-pictures.png");
    button.setFocus();
    QTRY_VERIFY(button.hasFocus());
    EXPECT_TRUE(Shows(button, images.focus));
    // QTRY waits because the hover look arrives through events delivered later.
    QTest::mouseMove(&button, QPoint(14, 14));
    QTRY_VERIFY(Shows(button, images.hover)); // hover wins over focus
    button.setDown(true);
    EXPECT_TRUE(Shows(button, images.pressed)); // pushed wins over both
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_TRUE(Shows(button, images.disabled));
    button.setEnabled(true);

    // Without a normal picture the face is plain whenever it is not pushed or checked.
    CxSkinButton& bare = *buttons[1];
    // Only pressed, hover and focus are given; normal and disabled stay empty.
    Images some;
    some.pressed = images.pressed;
    some.hover = images.hover;
    some.focus = images.focus;
    bare.SetSkin(some);
    // Sized by hand to the 28×28 that the sample pixels assume.
    bare.resize(28, 28);
    bare.setFocus();
    QTRY_VERIFY(bare.hasFocus());
    EXPECT_TRUE(ShowsFace(bare));
    bare.setDown(true);
    EXPECT_TRUE(Shows(bare, images.pressed));
    bare.setDown(false);
    bare.setEnabled(false); // no disabled picture either
    EXPECT_TRUE(ShowsFace(bare));
}

TEST_F(CxSkinButtonTest, PressingFollowsTheCursorAndAReleaseOutsideClicksNothing)
{
    CxSkinButton& button = *buttons[0];
    button.SetSkin();
    button.SetMode(CxSkinButton::kModeCheck);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_TRUE(Shows(button, images.pressed));
    // x 60 is outside the 28-pixel button, so the pushed state drops while the button is still
    // held and returns when the pointer comes back.
    QTest::mouseMove(&button, QPoint(60, 14));
    QTRY_VERIFY(!button.isDown());
    EXPECT_FALSE(Shows(button, images.pressed));
    QTest::mouseMove(&button, QPoint(10, 10));
    QTRY_VERIFY(button.isDown());
    EXPECT_TRUE(Shows(button, images.pressed));
    QTest::mouseMove(&button, QPoint(60, 14));
    QTRY_VERIFY(!button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 14));
    // A release outside the button emits no click and leaves check mode unchecked.
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button.GetCheck(), 0);
}

TEST_F(CxSkinButtonTest, CheckRadioAndPushModesKeepTheirCheckRules)
{
    CxSkinButton& check = *buttons[0];
    check.SetSkin();
    check.SetMode(CxSkinButton::kModeCheck);
    QSignalSpy clicks(&check, &QPushButton::clicked);
    QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(check.GetCheck(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(Shows(check, images.pressed)); // the checked look
    // Space toggles the check just as a click does.
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_EQ(check.GetCheck(), 0);
    QTest::keyClick(&check, Qt::Key_Space);
    EXPECT_EQ(check.GetCheck(), 1);
    check.SetCheck(0);
    check.SetCheck(2); // indeterminate counts as checked
    EXPECT_EQ(check.GetCheck(), 1);

    CxSkinButton& push = *buttons[1];
    // A push-mode button ignores SetCheck and always reads 0.
    push.SetCheck(1);
    EXPECT_EQ(push.GetCheck(), 0);

    // A form's checkable and auto-exclusive buttons take their mode from that.
    for (const bool exclusive : { false, true }) {
        // A button made checkable, and optionally auto-exclusive, becomes a check or radio button
        // once shown. QPushButton's own checkable flag is then turned off, leaving the check state
        // to the control.
        CxSkinButton formButton(&window);
        formButton.setCheckable(true);
        formButton.setAutoExclusive(exclusive);
        formButton.show();
        EXPECT_EQ(formButton.GetMode(), exclusive ? CxSkinButton::kModeRadio : CxSkinButton::kModeCheck);
        EXPECT_FALSE(formButton.isCheckable());
    }

    // Checking a radio button clears its group's other checks once the posted notices arrive.
    struct Counter : QObject {
        int notices = 0;
        // Returning false lets each event still reach the label. The counter only counts the
        // kSkinUncheck notices.
        bool eventFilter(QObject*, QEvent* event) override
        {
            notices += event->type() == CxSkinButton::kSkinUncheck ? 1 : 0;
            return false;
        }
    } counter;
    label->installEventFilter(&counter);
    // buttons[0] is still checked from above when all three become radio buttons.
    for (CxSkinButton* button : buttons)
        button->SetMode(CxSkinButton::kModeRadio);
    CxSkinButton& radio = *buttons[2];
    radio.SetSkin();
    QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(radio.GetCheck(), 1);
    // The notices are posted, so other buttons change only after the event loop runs. QTRY lets it
    // run.
    EXPECT_EQ(check.GetCheck(), 1) << "cleared only when the notice arrives";
    QTRY_COMPARE(check.GetCheck(), 0);
    EXPECT_EQ(radio.GetCheck(), 1);
    // The label, which is not a skin button, receives exactly one notice from the click.
    EXPECT_EQ(counter.notices, 1);
    QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(14, 14));
    EXPECT_EQ(radio.GetCheck(), 1) << "a radio button stays checked";
}

} // namespace
