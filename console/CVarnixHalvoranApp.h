#pragma once

#include <QApplication>

// The application object: prepares the process and runs the main window modally; the program ends when
// the main window closes.
class CVarnixHalvoranApp : public QApplication {
    Q_OBJECT
public:
    CVarnixHalvoranApp(int& argc, char** argv);

    // Shows the main window and returns the program's exit code once it has closed.
    int InitInstance();
};
