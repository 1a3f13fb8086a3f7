#pragma once

#include <QApplication>
#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QSize>

// The application object: prepares the process and runs the main window; the program ends when the main
// window closes.
class CVarnixHalvoranApp : public QApplication {
    Q_OBJECT
public:
    CVarnixHalvoranApp(int& argc, char** argv);

    // Shows the main window and returns the program's exit code once it has closed.
    int InitInstance();

    // Places and shows the main window, not modal, so that the windows it opens beside itself come above it and
    // take input; the application's event loops end when it closes.
    static void ShowMainWindow(QDialog& window);

    // Where the main window opens in the free area of a screen (without its panels): at its preferred size
    // where that size with the frame around it fits, else as large as fits but never below its minimum, and
    // centred on the area (from its top left corner where even the minimum does not fit). Returns the inner
    // geometry, without the frame.
    static QRect FirstWindowGeometry(
        const QRect& available, const QSize& preferred, const QSize& minimum, const QMargins& frame);
};
