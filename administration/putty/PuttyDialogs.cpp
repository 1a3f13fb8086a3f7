/*
 * Builds one PuTTY launcher for the whole program from the keychain store, the program folder,
 * $PATH and a login prompt, and registers it under "PuttyLauncher".
 */
#include "administration/putty/PuttyDialogs.h"

#include "administration/hub/CDlgPuttyInformation.h"
#include "administration/putty/KeychainSecretStore.h"
#include "administration/putty/PuttyLauncher.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

#include <cstdlib>

void RegisterPuttyDialogs(DialogOpeners& openers)
{
    // Static, because the launcher keeps a reference to the store for as long as it lives.
    static KeychainSecretStore store(QStringLiteral("Halvoran"));
    const char* path = std::getenv("PATH");
    PuttyLauncher::Settings settings;
    settings.programFolder = g_strAppFolder;
    // Without $PATH only the program folder is searched.
    settings.searchPath = path != nullptr ? path : "";
    auto askLogin = [](QWidget* parent) -> std::optional<PuttyLogin> {
        CDlgPuttyInformation dialog(parent);
        // Cancelling the prompt gives none, and Start then starts nothing.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return PuttyLogin { dialog.UserName(), dialog.Password() };
    };
    // Lives as long as the application object; it stops the pipes that are still waiting.
    auto* launcher = new PuttyLauncher(std::move(settings), store, std::move(askLogin), QCoreApplication::instance());
    openers.Register(
        "PuttyLauncher", [launcher](QWidget* parent, const UnitContext& unit) { launcher->Launch(parent, unit); });
}
