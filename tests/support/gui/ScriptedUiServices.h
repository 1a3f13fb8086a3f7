#pragma once

#include "platform/UiServices.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <ostream>
#include <vector>

// UiServices for tests: records every call with its texts and answers from queues. It installs itself for its
// lifetime. A question without a queued answer, or whose queued answer is not one of its buttons, fails the
// test and answers as Escape would; a chooser without a queued path answers as if the user cancelled.
class ScriptedUiServices final : public UiServices {
public:
    enum class Kind {
        Message,
        YesNo,
        YesNoCancel,
        OkCancel,
        OpenFile,
        SaveFile,
        Folder,
        Url,
        Document,
        Program,
    };

    struct Call {
        Kind kind;
        // The message or question text, the chooser's caption, the URL, the document or the program.
        QString text;
        QString title;
        // The chooser's start path, else empty.
        QString path;
        // The chooser's filter or the program's arguments, else empty.
        QStringList extra;
        Icon icon = Icon::Information;
        // A question's preselected button and whether it has no caption.
        Answer preselected = Answer::Ok;
        bool untitled = false;
    };

    ScriptedUiServices();
    ~ScriptedUiServices() override;
    ScriptedUiServices(const ScriptedUiServices&) = delete;
    ScriptedUiServices& operator=(const ScriptedUiServices&) = delete;

    void QueueAnswer(Answer answer) { m_answers.push_back(answer); }
    void QueueChoice(const QString& path) { m_choices.push_back(path); }
    // The result of OpenUrl, OpenDocument and StartProgram (true at first).
    void SetLaunchResult(bool ok) { m_launchResult = ok; }

    const std::vector<Call>& Calls() const { return m_calls; }
    // The texts of the calls of one kind, in order.
    QStringList Texts(Kind kind) const;
    // The questions asked, in order, each with its preselected button filled in.
    std::vector<Question> Questions() const;
    // Queued answers and choices that nothing asked for.
    std::size_t UnusedAnswers() const { return m_answers.size(); }
    std::size_t UnusedChoices() const { return m_choices.size(); }

    void ShowMessage(QWidget* parent, const QString& text, const QString& title, Icon icon) override;
    Answer Ask(QWidget* parent, const Question& question) override;
    QString ChooseOpenFile(
        QWidget* parent, const QString& caption, const QString& startPath, const QString& filter) override;
    // With a default suffix, the queued path is what the user typed: the suffix is added as the real chooser
    // adds it, and an existing file of that name takes a queued answer to the overwrite question.
    QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter,
        const QString& defaultSuffix = {}) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) override;
    bool OpenUrl(const QUrl& url) override;
    bool OpenDocument(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;

private:
    Answer Answering(const Question& question);
    QString Choose(Kind kind, const QString& caption, const QString& startPath, const QString& filter);
    bool Launch(Kind kind, const QString& text, const QStringList& arguments);

    std::vector<Call> m_calls;
    std::deque<Answer> m_answers;
    std::deque<QString> m_choices;
    bool m_launchResult = true;
};

// Questions in test failures.
void PrintTo(const UiServices::Question& question, std::ostream* out);
