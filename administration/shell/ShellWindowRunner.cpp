/*
 * Connects RemoteCommandLine's notifications to a Qt owner by invoking its named slots queued, so
 * they run on the owner's thread, and gives the owner helpers for showing an error and appending
 * output to a log.
 */
#include "administration/shell/ShellWindowRunner.h"

#include "platform/UiServices.h"

#include <QMetaObject>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

ShellWindowRunner::~ShellWindowRunner()
{
    // Called here so that, while stopping, virtual calls still reach this class's overrides rather
    // than the base's.
    Stop();
}

bool ShellWindowRunner::Start(std::string_view line, QObject* owner)
{
    return Execute(line, owner, false);
}

void ShellWindowRunner::OnOutput(void* owner)
{
    QMetaObject::invokeMethod(static_cast<QObject*>(owner), "OnShellOutput", Qt::QueuedConnection);
}

void ShellWindowRunner::OnFinished(void* owner)
{
    QMetaObject::invokeMethod(static_cast<QObject*>(owner), "OnShellFinished", Qt::QueuedConnection);
}

void ShellWindowRunner::OnError(const std::string& text, void* owner)
{
    QMetaObject::invokeMethod(static_cast<QObject*>(owner), "OnShellError", Qt::QueuedConnection,
        Q_ARG(QString, QString::fromStdString(text)));
}

void ShowShellError(QWidget* parent, const QString& text)
{
    UiServices::Current().ShowMessage(parent, text, QStringLiteral("Error"), UiServices::Icon::Error);
}

void AppendToShellLog(QPlainTextEdit* log, std::string_view text)
{
    QString added = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    added.remove(QChar(u'\0'));
    if (added.isEmpty())
        return;
    // A cursor of its own on the document, so the user's cursor and selection in the log stay put.
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
}
