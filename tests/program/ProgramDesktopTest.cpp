// The program's windows on a desktop with a window manager: what the window system shows of them and where
// the mouse and the keyboard go.
#include "administration/network/CIPConfigCamera.h"
#include "platform/UiServices.h"
#include "tests/program/ConnectedProgram.h"
#include "tests/support/desktop/WindowSystem.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs open, and look on the message box it shows once the desktop has it on screen (look runs in the box's
// event loop and ends it); true once look ran and the box has gone.
bool WhileBoxShown(const std::function<void()>& open, const std::function<void(QMessageBox&)>& look)
{
    return MainWindowOnSimulatedUnit::WhileModal<QMessageBox>(open, [&look](QMessageBox& box) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
        look(box);
    });
}

// A left click on the widget's middle, handed to its window as the window system hands a click over, so that
// what blocks input to the window (a modal window) blocks it.
void ClickThroughTheWindow(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

using ProgramOnADesktop = ConnectedProgram;

TEST_F(ProgramOnADesktop, APerCameraWindowOpensAboveTheMainWindowAndTakesTheMouseAndTheKeyboard)
{
    CVarnixHalvoranDlg_Custom& window = OpenConnected();
    EXPECT_FALSE(WindowSystem::States(window).contains("_NET_WM_STATE_MODAL"));

    ClickThroughTheWindow(main->findChild<QPushButton*>("buttonWrjSettings"));
    QWidget* controls = window.ControlsWindow("DlgVarnixHDCameraControls");
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controls));
    EXPECT_EQ(WindowSystem::Title(*controls).toStdString(), "VarnixHD Camera Controls");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowSystem::IsAbove(*controls, window); }, 5000));

    // A click on "Get Camera Version" shows its box above the window; Return on the box ends it.
    QString shown;
    bool boxAbove = false;
    EXPECT_TRUE(WhileBoxShown([&] { ClickThroughTheWindow(ButtonCaptioned(*controls, "Get Camera Version")); },
        [&](QMessageBox& box) {
            shown = box.text();
            boxAbove = QTest::qWaitFor([&] { return WindowSystem::IsAbove(box, *controls); }, 5000);
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        }));
    EXPECT_EQ(shown.toStdString(), "Version Camera: 1.0.0");
    EXPECT_TRUE(boxAbove);

    // Space on the focused button, through the window, runs it too.
    QPushButton* version = ButtonCaptioned(*controls, "Get Camera Version");
    version->setFocus();
    shown.clear();
    EXPECT_TRUE(WhileBoxShown([&] { QTest::keyClick(controls->windowHandle(), Qt::Key_Space); },
        [&](QMessageBox& box) {
            shown = box.text();
            QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        }));
    EXPECT_EQ(shown.toStdString(), "Version Camera: 1.0.0");
    EXPECT_TRUE(controls->isVisible());
}

TEST_F(ProgramOnADesktop, ClosingTheMainWindowWhileAPerCameraWindowRunsADialogEndsTheProgram)
{
    CVarnixHalvoranDlg_Custom& window = OpenConnected();
    ClickThroughTheWindow(main->findChild<QPushButton*>("buttonWrjSettings"));
    const QPointer<QWidget> controls = window.ControlsWindow("DlgVarnixHDCameraControls");
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controls));

    // The program's loop runs; "Change Camera IP" runs its dialog in it, and the main window is closed under it.
    bool closed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Shown<CIPConfigCamera>() == nullptr)
            return;
        poll.stop();
        closed = true;
        window.close();
    });
    poll.start();
    QTimer::singleShot(0, controls, [&] { ClickThroughTheWindow(ButtonCaptioned(*controls, "Change Camera IP")); });
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hang.start(30000);
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(closed);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.IsConnected());
    EXPECT_EQ(controls, nullptr) << "the window is deleted";
    EXPECT_EQ(Shown<CIPConfigCamera>(), nullptr);
}

TEST(QuestionsOnADesktop, AnUntitledQuestionShowsNoTitle)
{
    QApplication::setApplicationName(QStringLiteral("Halvoran"));
    struct Case {
        const char* name;
        UiServices::Question question;
        std::string title; // as the desktop shows it, blanks trimmed
    };
    const std::vector<Case> cases = {
        { "untitled", { .text = "Are you sure you want to delete it?", .untitled = true }, "" },
        { "without a title: the program's", { .text = "Delete?" }, "Halvoran" },
        { "titled", { .text = "Proceed?", .title = "CAUTION" }, "CAUTION" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString title = QStringLiteral("<not read>");
        EXPECT_TRUE(WhileBoxShown([&] { (void)QtUiServices().Ask(nullptr, c.question); },
            [&](QMessageBox& box) {
                title = WindowSystem::Title(box);
                QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
            }));
        EXPECT_EQ(title.trimmed().toStdString(), c.title);
    }
}

} // namespace
