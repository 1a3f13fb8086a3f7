#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QWidget;

// Everything a dialog asks of the desktop: message boxes, questions, file and folder choosers, opening
// URLs and documents, starting programs. Production shows Qt dialogs; tests install a scripted
// implementation that records what was shown and answers from a queue. No dialog calls QMessageBox or
// QFileDialog directly.
class UiServices {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Buttons { YesNo, YesNoCancel, OkCancel };

    // A question box. Escape and closing the box answer Cancel, or No where there is no Cancel.
    struct Question {
        QString text = {};
        // An empty title shows the program's title, unless the box is untitled.
        QString title = {};
        Buttons buttons = Buttons::YesNo;
        // The button Enter presses; none given preselects the affirmative one (Yes or OK).
        std::optional<Answer> preselected = std::nullopt;
        Icon icon = Icon::Question;
        // No caption at all.
        bool untitled = false;

        bool operator==(const Question&) const = default;
    };

    virtual ~UiServices() = default;

    // An empty title shows the program's title.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& title = {},
                             Icon icon = Icon::Information)
        = 0;
    // Returns one of the question's buttons.
    virtual Answer Ask(QWidget* parent, const Question& question) = 0;
    // Yes and No (and Cancel), Yes preselected, the question icon.
    Answer AskYesNo(QWidget* parent, const QString& text, const QString& title = {})
    {
        return Ask(parent, { .text = text, .title = title });
    }
    Answer AskYesNoCancel(QWidget* parent, const QString& text, const QString& title = {})
    {
        return Ask(parent, { .text = text, .title = title, .buttons = Buttons::YesNoCancel });
    }

    // Each chooser returns an empty text when the user cancels.
    virtual QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                                   const QString& filter)
        = 0;
    // With a default suffix, the chosen name gets it unless it contains it anywhere (WithDefaultSuffix), and
    // the question before an existing file is replaced is asked about that name.
    virtual QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                                   const QString& filter, const QString& defaultSuffix = {})
        = 0;
    virtual QString ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) = 0;

    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool OpenDocument(const QString& path) = 0;
    // Starts a program detached; never pass a secret in the arguments.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;

    static bool Offers(Buttons buttons, Answer answer);
    // The preselected button, the one given or the affirmative one.
    static Answer Preselected(const Question& question);
    // What Escape answers: Cancel, or No where there is no Cancel.
    static Answer EscapeAnswer(Buttons buttons);

    // The path with the suffix appended unless the path contains it anywhere ("log.tar.gz" keeps ".tar").
    static QString WithDefaultSuffix(const QString& path, const QString& suffix);

    // The implementation in use: the Qt one unless a test installed its own.
    static UiServices& Current();
    // Installs an implementation the caller keeps alive; null restores the Qt one.
    static void Install(UiServices* services);
};

class QtUiServices final : public UiServices {
public:
    void ShowMessage(QWidget* parent, const QString& text, const QString& title, Icon icon) override;
    Answer Ask(QWidget* parent, const Question& question) override;
    QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                           const QString& filter) override;
    QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                           const QString& filter, const QString& defaultSuffix = {}) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) override;
    bool OpenUrl(const QUrl& url) override;
    bool OpenDocument(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
};
