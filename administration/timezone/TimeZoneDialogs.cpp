/*
 * Registers an opener under the dialog's name that builds the time-zone dialog over the given
 * parent and blocks in exec() until it closes.
 */
#include "administration/timezone/TimeZoneDialogs.h"

#include "administration/timezone/CDlgSetTimeZone.h"
#include "console/DialogOpeners.h"
#include "platform/ProgramFolder.h"

void RegisterTimeZoneDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgSetTimeZone", [](QWidget* parent, const UnitContext& unit) {
        CDlgSetTimeZone dialog(unit, g_strAppFolder + "TimeZoneList.ini", parent);
        dialog.exec();
    });
}
