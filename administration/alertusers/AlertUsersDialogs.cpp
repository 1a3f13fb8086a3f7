/*
 * Registers, under the name "DlgJqwCenterSetting", an opener that reads the unit's centre record
 * and runs the settings dialog modally. The dialog's users button is wired to a modal users
 * window.
 */
#include "administration/alertusers/AlertUsersDialogs.h"

#include "administration/alertusers/DlgJqwCenterSetting.h"
#include "administration/alertusers/DlgJqwUser.h"
#include "console/DialogOpeners.h"

void RegisterAlertUsersDialogs(DialogOpeners& openers)
{
    openers.Register("DlgJqwCenterSetting", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        JQWCenterConfig record = DefaultJqwCenterConfig();
        if (!zqvOmbrelixClient_CtrlGetJQWCenterConfig(unit.hClient, record))
            return;
        // Captures nothing. The users window is built from the context and list that the settings
        // dialog passes in.
        const auto openUsers = [](QWidget* owner, const UnitContext& context, const JqwUserList& users) {
            DlgJqwUser(context, users, owner).exec();
        };
        DlgJqwCenterSetting(unit, record, openUsers, parent).exec();
    });
}
