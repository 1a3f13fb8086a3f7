/*
 * Registers an opener under "CDlgGSMControl" that shows the GSM control dialog modally.
 */
#include "administration/modem/ModemDialogs.h"

#include "administration/modem/CDlgGSMControl.h"
#include "administration/shell/ShellProgramSettings.h"
#include "console/DialogOpeners.h"

void RegisterModemDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgGSMControl", [](QWidget* parent, const UnitContext& unit) {
        // The GSM and shell settings are fetched each time the opener runs, not once at
        // registration.
        CDlgGSMControl dialog(unit, CurrentGsmSettings(), CurrentShellProgramSettings().shell, parent);
        dialog.exec();
    });
}
