/*
 * Registers the Wi-Fi management opener, which builds a modal dialog on the stack at each opening
 * with freshly loaded settings.
 */
#include "administration/wifi/WifiDialogs.h"

#include "administration/shell/ShellProgramSettings.h"
#include "administration/wifi/CWifiManagement.h"
#include "console/DialogOpeners.h"

void RegisterWifiDialogs(DialogOpeners& openers)
{
    openers.Register("CWifiManagement", [](QWidget* parent, const UnitContext& unit) {
        // Config.ini is read again at every opening, so edits to it show the next time.
        CWifiManagement dialog(unit, CurrentWifiSettings(), CurrentShellProgramSettings().shell, parent);
        dialog.exec();
    });
}
