/*
 * Registers the WireGuard dialog by name; each opening builds a new dialog with the current shell
 * settings and runs it modally.
 */
#include "administration/vpn/VpnDialogs.h"

#include "administration/shell/ShellProgramSettings.h"
#include "administration/vpn/CDlgWireguardSetup.h"
#include "console/DialogOpeners.h"

void RegisterVpnDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgWireguardSetup", [](QWidget* parent, const UnitContext& unit) {
        CDlgWireguardSetup dialog(unit, CurrentShellProgramSettings().shell, parent);
        dialog.exec();
    });
}
