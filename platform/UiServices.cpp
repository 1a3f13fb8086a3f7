#include "platform/UiServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace {

UiServices* g_installed = nullptr;

QString TitleOrProgramName(const QString& title)
{
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

QMessageBox::Icon ToQtIcon(UiServices::Icon icon)
{
    switch (icon) {
    case UiServices::Icon::Warning:
        return QMessageBox::Warning;
    case UiServices::Icon::Error:
        return QMessageBox::Critical;
    case UiServices::Icon::Question:
        return QMessageBox::Question;
    case UiServices::Icon::Information:
        break;
    }
    return QMessageBox::Information;
}

UiServices::Answer Ask(QWidget* parent, const QString& text, const QString& title, QMessageBox::StandardButtons buttons)
{
    switch (QMessageBox::question(parent, TitleOrProgramName(title), text, buttons)) {
    case QMessageBox::Yes:
        return UiServices::Answer::Yes;
    case QMessageBox::No:
        return UiServices::Answer::No;
    default:
        return UiServices::Answer::Cancel;
    }
}

} // namespace

UiServices& UiServices::Current()
{
    static QtUiServices qtServices;
    return g_installed != nullptr ? *g_installed : qtServices;
}

void UiServices::Install(UiServices* services)
{
    g_installed = services;
}

void QtUiServices::ShowMessage(QWidget* parent, const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(ToQtIcon(icon), TitleOrProgramName(title), text, QMessageBox::Ok, parent);
    box.exec();
}

UiServices::Answer QtUiServices::AskYesNo(QWidget* parent, const QString& text, const QString& title)
{
    return Ask(parent, text, title, QMessageBox::Yes | QMessageBox::No);
}

UiServices::Answer QtUiServices::AskYesNoCancel(QWidget* parent, const QString& text, const QString& title)
{
    return Ask(parent, text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QString QtUiServices::ChooseOpenFile(
    QWidget* parent, const QString& caption, const QString& startPath, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter);
}

QString UiServices::WithDefaultSuffix(const QString& path, const QString& suffix)
{
    return suffix.isEmpty() || path.contains(suffix) ? path : path + suffix;
}

QString QtUiServices::ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
    const QString& filter, const QString& defaultSuffix)
{
    if (defaultSuffix.isEmpty())
        return QFileDialog::getSaveFileName(parent, caption, startPath, filter);
    // The chooser's own overwrite question would see the name before the suffix is added.
    QString start = startPath;
    for (;;) {
        const QString chosen
            = QFileDialog::getSaveFileName(parent, caption, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
        if (chosen.isEmpty())
            return {};
        const QString path = WithDefaultSuffix(chosen, defaultSuffix);
        if (!QFileInfo::exists(path)
            || AskYesNo(parent, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), caption)
                == Answer::Yes)
            return path;
        start = path;
    }
}

QString QtUiServices::ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, caption, startFolder);
}

bool QtUiServices::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool QtUiServices::OpenDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtUiServices::StartProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}
