#include "administration/shell/ShellWindowRunner.h"

#include "platform/UiServices.h"

#include <QMetaObject>
#include <QObject>

ShellWindowRunner::~ShellWindowRunner()
{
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
