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

UiServices::Answer ScriptedUiServices::AskYesNo(QWidget*, const QString& text, const QString& title)
{
    return Ask(Kind::YesNo, text, title, Answer::No);
}

UiServices::Answer ScriptedUiServices::AskYesNoCancel(QWidget*, const QString& text, const QString& title)
{
    return Ask(Kind::YesNoCancel, text, title, Answer::Cancel);
}

QString ScriptedUiServices::ChooseOpenFile(
    QWidget*, const QString& caption, const QString& startPath, const QString& filter)
{
    return Choose(Kind::OpenFile, caption, startPath, filter);
}

QString ScriptedUiServices::ChooseSaveFile(
    QWidget*, const QString& caption, const QString& startPath, const QString& filter, const QString& defaultSuffix)
{
    const QString chosen = Choose(Kind::SaveFile, caption, startPath, filter);
    if (chosen.isEmpty() || defaultSuffix.isEmpty())
        return chosen;
    const QString path = WithDefaultSuffix(chosen, defaultSuffix);
    if (QFileInfo::exists(path)
        && Ask(Kind::YesNo, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path), caption,
               Answer::No)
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

UiServices::Answer ScriptedUiServices::Ask(Kind kind, const QString& text, const QString& title, Answer unexpected)
{
    m_calls.push_back({ kind, text, title, {}, {}, Icon::Question });
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: \"" << text.toStdString() << "\"";
        return unexpected;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ScriptedUiServices::Choose(Kind kind, const QString& caption, const QString& startPath, const QString& filter)
{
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
    return m_launchResult;
}
