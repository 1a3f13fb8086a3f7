// Disconnect pressed while a per-camera window runs a dialog (a screen reader or an automation tool can
// press a button of a window that the dialog blocks): the window and its dialogs end, the program lives on.
#include "administration/network/CIPConfigCamera.h"
#include "tests/program/ConnectedProgram.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void PressThroughAccessibility(QWidget* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

using PerCameraWindowEnd = ConnectedProgram;

TEST_F(PerCameraWindowEnd, DisconnectWhileItsDialogRunsEndsTheWindowAndTheDialog)
{
    struct Case {
        const char* button; // of the per-camera window
        // Goes further in once the button's dialog runs (run from inside its event loop); true once the
        // dialog that Disconnect should meet is shown.
        std::function<bool()> reached;
    };
    bool checked = false;
    const std::vector<Case> cases = {
        { "Change Camera IP", [] { return Shown<CIPConfigCamera>() != nullptr; } },
        { "Get Camera Version", [] { return Shown<QMessageBox>() != nullptr; } },
        { "Change Camera IP",
            [&checked] {
                // A box of the dialog, two loops deep: "Check IP" on the unit's own address.
                CIPConfigCamera* dialog = Shown<CIPConfigCamera>();
                if (dialog != nullptr && !checked) {
                    checked = true;
                    QTimer::singleShot(0, dialog->findChild<QPushButton*>("buttonCheck"), &QPushButton::click);
                }
                return Shown<QMessageBox>() != nullptr;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        checked = false;
        OpenConnected();
        main->findChild<QPushButton*>("buttonWrjSettings")->click();
        const QPointer<QWidget> controls = main->ControlsWindow("DlgVarnixHDCameraControls");
        ASSERT_NE(controls, nullptr);

        bool pressed = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!c.reached())
                return;
            poll.stop();
            pressed = true;
            PressThroughAccessibility(main->findChild<QPushButton*>("buttonConnect"));
        });
        poll.start();
        ButtonCaptioned(*controls, c.button)->click(); // returns once the dialog has ended
        poll.stop();

        EXPECT_TRUE(pressed);
        EXPECT_FALSE(main->IsConnected());
        EXPECT_EQ(main->ControlsWindow("DlgVarnixHDCameraControls"), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controls == nullptr; }, 5000)) << "the window is deleted";
        for (const QWidget* window : QApplication::topLevelWidgets())
            EXPECT_TRUE(window == main.get() || !window->isVisible())
                << "left open: " << window->metaObject()->className();
        EXPECT_TRUE(main->findChild<QPushButton*>("buttonWrjSettings")->isEnabled());
        main.reset();
    }
}

} // namespace
