#include "console/WindowEnd.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>

// The commands of one window that have not returned yet: a child of the window, made by its first command.
class RunningCommands final : public QObject {
public:
    explicit RunningCommands(QWidget& window)
        : QObject(&window)
    {
    }

    // Null before the window's first command.
    static RunningCommands* Of(const QWidget& window)
    {
        for (QObject* child : window.children()) {
            if (auto* running = dynamic_cast<RunningCommands*>(child))
                return running;
        }
        return nullptr;
    }

    int count = 0;
    bool ended = false; // the window goes with its last command
};

WindowCommand::WindowCommand(QWidget& window)
    : m_window(window)
    , m_running(RunningCommands::Of(window))
{
    if (m_running == nullptr)
        m_running = new RunningCommands(window);
    ++m_running->count;
}

WindowCommand::~WindowCommand()
{
    // Later, not now: the command's caller still runs on the window until it returns to the event loop.
    if (--m_running->count == 0 && m_running->ended)
        m_window.deleteLater();
}

namespace {

// Each ends its exec() once the event loop is back in it; the dialogs are not deleted here.
void EndRunningDialogs(const QWidget& window)
{
    QList<QPointer<QDialog>> dialogs; // guarded: ending one dialog may delete another
    for (QDialog* dialog : window.findChildren<QDialog*>())
        dialogs.append(dialog);
    for (const QPointer<QDialog>& dialog : dialogs) {
        if (dialog != nullptr && dialog->isVisible())
            dialog->done(QDialog::Rejected); // not reject(): a dialog may refuse that while it works
    }
}

} // namespace

void EndWindow(std::unique_ptr<QWidget> window)
{
    if (!window)
        return;
    window->hide();
    EndRunningDialogs(*window);
    if (RunningCommands* running = RunningCommands::Of(*window); running != nullptr && running->count > 0) {
        running->ended = true;
        (void)window.release(); // deleted when the last command ends
    }
}
