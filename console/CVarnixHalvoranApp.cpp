#include "console/CVarnixHalvoranApp.h"

#include "console/CVarnixHalvoranDlg_Custom.h"
#include "platform/ProgramFolder.h"

#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <clocale>

namespace {

// The frame the desktop draws around a window. Before the window is first shown the window manager has not
// framed it yet (frameGeometry() equals geometry()), so the frame is estimated: a title bar two lines of the
// window's font high (at least 30 px: about what the common desktops draw), borders of 4 px and a bottom edge
// of 8 px (where some window managers put a resize handle).
QMargins FrameOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    if (outer != inner)
        return { inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom() };
    constexpr int kBorder = 4;
    constexpr int kBottomEdge = 8;
    constexpr int kLeastTitleBar = 30;
    return { kBorder, std::max(kLeastTitleBar, 2 * window.fontMetrics().height()), kBorder, kBottomEdge };
}

} // namespace

CVarnixHalvoranApp::CVarnixHalvoranApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName(QStringLiteral("Halvoran"));
}

int CVarnixHalvoranApp::InitInstance()
{
    InitProgramFolder();
    CVarnixHalvoranDlg_Custom dialog;
    ShowMainWindow(dialog);
    return exec();
}

void CVarnixHalvoranApp::ShowMainWindow(QDialog& window)
{
    if (const QScreen* screen = window.screen())
        window.setGeometry(FirstWindowGeometry(screen->availableGeometry(), window.size(),
            window.minimumSize().expandedTo(window.minimumSizeHint()), FrameOf(window)));
    // exit() rather than quit(): it ends the loops of the dialogs still running too, without first asking
    // every open window to close.
    connect(&window, &QDialog::finished, qApp, [] { QCoreApplication::exit(0); });
    window.show();
}

QRect CVarnixHalvoranApp::FirstWindowGeometry(
    const QRect& available, const QSize& preferred, const QSize& minimum, const QMargins& frame)
{
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize inner = preferred.boundedTo(available.size() - frameSize).expandedTo(minimum);
    const QSize outer = inner + frameSize;
    const int x = available.left() + std::max(0, (available.width() - outer.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - outer.height()) / 2);
    return { QPoint(x + frame.left(), y + frame.top()), inner };
}
