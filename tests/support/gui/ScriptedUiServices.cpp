/*
 * Scripts the program's dialogs and launches for GUI tests. Constructing it installs it as the
 * UiServices in use, and destroying it installs nullptr. Each call is appended to m_calls with its
 * kind, so a test can read back texts and questions afterwards. Questions take answers from the
 * m_answers queue, file and folder pickers take paths from m_choices, and launches return
 * m_launchResult. A question without a queued answer, or whose queued answer is not one of its
 * buttons, fails the test and gets that question's escape answer.
 */
#include "tests/support/gui/ScriptedUiServices.h"

#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

ScriptedUiServices::ScriptedUiServices()
{
    UiServices::Install(this);
}

ScriptedUiServices::~ScriptedUiServices()
{
    UiServices::Install(nullptr);
}

// Texts of every recorded call of that kind, in the order they were made.
QStringList ScriptedUiServices::Texts(Kind kind) const
{
    QStringList texts;
    for (const Call& call : m_calls) {
        if (call.kind == kind)
            texts << call.text;
    }
    return texts;
}

void ScriptedUiServices::ShowMessage(QWidget*, const QString& text, const QString& title, Icon icon)
{
    m_calls.push_back({ Kind::Message, text, title, {}, {}, icon });
}

UiServices::Answer ScriptedUiServices::Ask(QWidget*, const Question& question)
{
    return Answering(question);
}

QString ScriptedUiServices::ChooseOpenFile(
    QWidget*, const QString& caption, const QString& startPath, const QString& filter)
{
    return Choose(Kind::OpenFile, caption, startPath, filter);
}

QString ScriptedUiServices::ChooseSaveFile(
    QWidget*, const QString& caption, const QString& startPath, const QString& filter, const QString& defaultSuffix)
{
    // A save first takes a queued path. If the path with the default suffix already exists, it
    // also asks the replace question and consumes a queued answer. Any answer but Yes returns an
    // empty path, as a cancelled dialog would.
    const QString chosen = Choose(Kind::SaveFile, caption, startPath, filter);
    if (chosen.isEmpty() || defaultSuffix.isEmpty())
        return chosen;
    const QString path = WithDefaultSuffix(chosen, defaultSuffix);
    if (QFileInfo::exists(path)
        && Answering({ .text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
               .title = caption })
            != Answer::Yes)
        return {};
    return path;
}

QString ScriptedUiServices::ChooseFolder(QWidget*, const QString& caption, const QString& startFolder)
{
    return Choose(Kind::Folder, caption, startFolder, {});
}

bool ScriptedUiServices::OpenUrl(const QUrl& url)
{
    return Launch(Kind::Url, url.toString(), {});
}

bool ScriptedUiServices::OpenDocument(const QString& path)
{
    return Launch(Kind::Document, path, {});
}

bool ScriptedUiServices::StartProgram(const QString& program, const QStringList& arguments)
{
    return Launch(Kind::Program, program, arguments);
}

UiServices::Answer ScriptedUiServices::Answering(const Question& question)
{
    // Any buttons other than YesNo and YesNoCancel are recorded as OkCancel.
    const Kind kind = question.buttons == Buttons::YesNo ? Kind::YesNo
        : question.buttons == Buttons::YesNoCancel       ? Kind::YesNoCancel
                                                         : Kind::OkCancel;
    m_calls.push_back({ kind, question.text, question.title, {}, {}, question.icon, Preselected(question),
        question.untitled });
    const Answer escape = EscapeAnswer(question.buttons);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: \"" << question.text.toStdString() << "\"";
        return escape;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    // The rejected answer has already been popped, so later questions still get the answers queued
    // after it.
    if (!Offers(question.buttons, answer)) {
        ADD_FAILURE() << "the queued answer is not a button of the question \"" << question.text.toStdString()
                      << "\"";
        return escape;
    }
    return answer;
}

std::vector<UiServices::Question> ScriptedUiServices::Questions() const
{
    std::vector<Question> questions;
    for (const Call& call : m_calls) {
        // Rebuilds each recorded question from its call by mapping the kind back to its buttons.
        // Calls of other kinds are skipped.
        const Buttons buttons = call.kind == Kind::YesNo ? Buttons::YesNo
            : call.kind == Kind::YesNoCancel             ? Buttons::YesNoCancel
                                                         : Buttons::OkCancel;
        if (call.kind == Kind::YesNo || call.kind == Kind::YesNoCancel || call.kind == Kind::OkCancel)
            questions.push_back({ call.text, call.title, buttons, call.preselected, call.icon, call.untitled });
    }
    return questions;
}

QString ScriptedUiServices::Choose(Kind kind, const QString& caption, const QString& startPath, const QString& filter)
{
    // The caption goes in the text field and a non-empty filter in the arguments list. An empty
    // m_choices queue returns an empty path, like a cancelled dialog.
    m_calls.push_back({ kind, caption, {}, startPath, filter.isEmpty() ? QStringList {} : QStringList { filter } });
    if (m_choices.empty())
        return {};
    const QString path = m_choices.front();
    m_choices.pop_front();
    return path;
}

bool ScriptedUiServices::Launch(Kind kind, const QString& text, const QStringList& arguments)
{
    m_calls.push_back({ kind, text, {}, {}, arguments });
    // Nothing is launched; the call is recorded and the scripted result returned.
    return m_launchResult;
}

// Lets gtest print a Question in failure messages. An unset preselected answer prints as "(the
// affirmative)".
void PrintTo(const UiServices::Question& question, std::ostream* out)
{
    static const char* const answers[] = { "Ok", "Yes", "No", "Cancel" };
    static const char* const buttons[] = { "YesNo", "YesNoCancel", "OkCancel" };
    static const char* const icons[] = { "Information", "Warning", "Error", "Question" };
    *out << "{ \"" << question.text.toStdString() << "\", title \"" << question.title.toStdString() << "\""
         << (question.untitled ? " (untitled)" : "") << ", " << buttons[static_cast<int>(question.buttons)]
         << ", preselected "
         << (question.preselected ? answers[static_cast<int>(*question.preselected)] : "(the affirmative)") << ", "
         << icons[static_cast<int>(question.icon)] << " }";
}
