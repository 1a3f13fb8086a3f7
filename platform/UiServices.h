#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// Everything a dialog asks of the desktop: message boxes, questions, file and folder choosers, opening
// URLs and documents, starting programs. Production shows Qt dialogs; tests install a scripted
// implementation that records what was shown and answers from a queue. No dialog calls QMessageBox or
// QFileDialog directly.
class UiServices {
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~UiServices() = default;

    // An empty title shows the program's title.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& title = {},
                             Icon icon = Icon::Information)
        = 0;
    virtual Answer AskYesNo(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text, const QString& title = {}) = 0;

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
    Answer AskYesNo(QWidget* parent, const QString& text, const QString& title) override;
    Answer AskYesNoCancel(QWidget* parent, const QString& text, const QString& title) override;
    QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                           const QString& filter) override;
    QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                           const QString& filter, const QString& defaultSuffix = {}) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& startFolder) override;
    bool OpenUrl(const QUrl& url) override;
    bool OpenDocument(const QString& path) override;
    bool StartProgram(const QString& program, const QStringList& arguments) override;
};
