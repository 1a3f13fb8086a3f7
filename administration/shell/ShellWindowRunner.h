#pragma once

#include "administration/shell/RemoteCommandLine.h"

#include <QString>

#include <string_view>

class QObject;
class QPlainTextEdit;
class QWidget;

// A runner whose notifications become queued calls of its owner's invokable slots OnShellOutput(),
// OnShellFinished() and OnShellError(QString), handled on the owner's thread in the order they came.
class ShellWindowRunner : public RemoteCommandLine {
public:
    using RemoteCommandLine::RemoteCommandLine;
    ~ShellWindowRunner() override;

    // Starts line without waiting; false while a line runs or when it could not start.
    bool Start(std::string_view line, QObject* owner);

protected:
    void OnOutput(void* owner) override;
    void OnFinished(void* owner) override;
    void OnError(const std::string& text, void* owner) override;
};

// The owner's box for a runner's failure: caption "Error", stop icon.
void ShowShellError(QWidget* parent, const QString& text);

// Appends output (UTF-8; 0 bytes left out) at the end of a log and scrolls the log down to it.
void AppendToShellLog(QPlainTextEdit* log, std::string_view text);
