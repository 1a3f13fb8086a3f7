#pragma once

#include <QString>

class QWidget;

// The folder picker: the desktop's folder chooser, run modally over its owner.
class CFolderDialog {
public:
    static constexpr int kChosen = 1;
    static constexpr int kNoFolder = -1;
    static constexpr int kCancelled = 2;

    explicit CFolderDialog(QWidget* owner = nullptr);

    // kChosen with the folder in GetFolderPath(); kNoFolder when the choice is not an existing folder;
    // kCancelled when the user cancels.
    int DoModal();
    const QString& GetFolderPath() const { return m_strFolderPath; }

    // The chooser opens here when it is not empty.
    QString m_strInitialFolder;

private:
    QWidget* m_pOwner;
    QString m_strFolderPath;
};
