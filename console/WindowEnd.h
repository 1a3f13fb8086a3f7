#pragma once

#include <memory>

class QWidget;
class RunningCommands;

// Ending a modeless window that may be inside one of its commands. A command that runs a dialog runs a nested
// event loop, and from there the window can be asked to end (Disconnect, or the program closing, pressed
// through an accessibility action): deleting the window then would free the dialog under its own exec() and
// return into a deleted window.

// Marks one command of a window as running for the life of the object.
class WindowCommand {
public:
    explicit WindowCommand(QWidget& window);
    ~WindowCommand();
    WindowCommand(const WindowCommand&) = delete;
    WindowCommand& operator=(const WindowCommand&) = delete;

private:
    QWidget& m_window;
    RunningCommands* m_running;
};

// Hides the window and ends the dialogs it runs at once; deletes it now, or once its last running command has
// returned to the event loop.
void EndWindow(std::unique_ptr<QWidget> window);
