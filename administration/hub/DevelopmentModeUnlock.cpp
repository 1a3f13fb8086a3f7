/*
 * Keeps one unlock flag per scope in a function-local static array, and runs the password prompt
 * for a scope only while its flag is false.
 */
#include "administration/hub/DevelopmentModeUnlock.h"

#include "administration/hub/CDlgConfirmPasswordDevelopmentMode.h"
#include "administration/hub/DevelopmentModePassword.h"
#include "platform/ProgramFolder.h"

#include <array>

namespace {

bool& Flag(DevelopmentModeScope scope)
{
    // Size 3 matches the three enumerators, which index it as 0, 1 and 2.
    static std::array<bool, 3> flags {};
    return flags[static_cast<std::size_t>(scope)];
}

} // namespace

bool IsDevelopmentModeUnlocked(DevelopmentModeScope scope)
{
    return Flag(scope);
}

bool UnlockDevelopmentMode(QWidget* parent, DevelopmentModeScope scope)
{
    if (!Flag(scope)) {
        CDlgConfirmPasswordDevelopmentMode prompt(
            DevelopmentModePassword::StoredHash(g_strAppFolder + "Config.ini"), parent);
        // A rejected prompt leaves the flag false, so the next call prompts again.
        Flag(scope) = prompt.exec() == QDialog::Accepted;
    }
    return Flag(scope);
}
