/*
 * Implements the Qt side of UiServices and the helpers that every implementation shares. Current
 * returns the implementation set through Install, or else one function-static QtUiServices; the
 * installed pointer is a plain global that is read and written without synchronisation. Ask maps a
 * Question's icon, buttons, preselected button and escape answer onto a QMessageBox, then maps the
 * pressed standard button back to an Answer. ChooseSaveFile adds the default suffix with
 * WithDefaultSuffix and asks about overwriting through AskYesNo, which goes to this object's Ask.
 */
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
    // Qt falls back to the application name when no display name was set.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

// A blank caption: the platform shows the program's name in place of an empty one.
const QString kNoTitle = QStringLiteral(" ");

// Each case is listed, and any other value ends at the Information icon after the switch.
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

// Cancel, and any value outside the enum, map to QMessageBox::Cancel.
QMessageBox::StandardButton ToQtButton(UiServices::Answer answer)
{
    switch (answer) {
    case UiServices::Answer::Ok:
        return QMessageBox::Ok;
    case UiServices::Answer::Yes:
        return QMessageBox::Yes;
    case UiServices::Answer::No:
        return QMessageBox::No;
    case UiServices::Answer::Cancel:
        break;
    }
    return QMessageBox::Cancel;
}

QMessageBox::StandardButtons ToQtButtons(UiServices::Buttons buttons)
{
    switch (buttons) {
    case UiServices::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case UiServices::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case UiServices::Buttons::YesNo:
        break;
    }
    return QMessageBox::Yes | QMessageBox::No;
}

} // namespace

UiServices& UiServices::Current()
{
    // Constructed on the first call and kept until the program exits.
    static QtUiServices qtServices;
    // An installed implementation takes priority whenever the pointer is not null.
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

UiServices::Answer QtUiServices::Ask(QWidget* parent, const Question& question)
{
    QMessageBox box(ToQtIcon(question.icon), question.untitled ? kNoTitle : TitleOrProgramName(question.title),
        question.text, ToQtButtons(question.buttons), parent);
    box.setDefaultButton(ToQtButton(Preselected(question)));
    const Answer escape = EscapeAnswer(question.buttons);
    box.setEscapeButton(ToQtButton(escape));
    box.exec();
    // Escape and closing the box give either the escape button or NoButton; both reach the default
    // case. Cancel also lands there, which is correct because escape is Cancel whenever Cancel is
    // offered.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return escape;
    }
}

QString QtUiServices::ChooseOpenFile(
    QWidget* parent, const QString& caption, const QString& startPath, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter);
}

// YesNoCancel offers every answer except Ok.
bool UiServices::Offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
        return answer != Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    }
    return false;
}

UiServices::Answer UiServices::Preselected(const Question& question)
{
    if (question.preselected)
        return *question.preselected;
    // OkCancel preselects Ok; YesNo and YesNoCancel preselect Yes.
    return question.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

UiServices::Answer UiServices::EscapeAnswer(Buttons buttons)
{
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

QString UiServices::WithDefaultSuffix(const QString& path, const QString& suffix)
{
    // The suffix may sit anywhere in the path: with ".csv", "report" becomes "report.csv", while
    // "report.csv.bak" stays as it is.
    return suffix.isEmpty() || path.contains(suffix) ? path : path + suffix;
}

QString QtUiServices::ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
    const QString& filter, const QString& defaultSuffix)
{
    if (defaultSuffix.isEmpty())
        return QFileDialog::getSaveFileName(parent, caption, startPath, filter);
    // The chooser's own overwrite question would see the name before the suffix is added.
    QString start = startPath;
    // The loop ends when the user cancels, picks a name that does not exist, or agrees to replace;
    // refusing reopens the chooser at the suffixed name.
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
    // The path becomes a file URL, so the desktop opens it with its default handler.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtUiServices::StartProgram(const QString& program, const QStringList& arguments)
{
    // The program runs independently of this one; false means it could not be started.
    return QProcess::startDetached(program, arguments);
}
