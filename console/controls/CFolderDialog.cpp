/*
 * Runs the platform's folder chooser over the owner, starting at m_strInitialFolder, and turns its
 * answer into kCancelled, kNoFolder or kChosen; only kChosen stores the path.
 */
#include "console/controls/CFolderDialog.h"

#include "platform/UiServices.h"

#include <QFileInfo>

CFolderDialog::CFolderDialog(QWidget* owner)
    : m_pOwner(owner)
{
}

int CFolderDialog::DoModal()
{
    const QString chosen = UiServices::Current().ChooseFolder(m_pOwner, QString(), m_strInitialFolder);
    if (chosen.isEmpty())
        return kCancelled;
    if (!QFileInfo(chosen).isDir())
        return kNoFolder;
    m_strFolderPath = chosen;
    return kChosen;
}
