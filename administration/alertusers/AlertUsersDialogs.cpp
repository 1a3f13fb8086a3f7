#include "administration/alertusers/AlertUsersDialogs.h"

#include "administration/alertusers/DlgJqwCenterSetting.h"
#include "console/DialogOpeners.h"

void RegisterAlertUsersDialogs(DialogOpeners& openers)
{
    openers.Register("DlgJqwCenterSetting", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        JQWCenterConfig record = DefaultJqwCenterConfig();
        if (!zqvOmbrelixClient_CtrlGetJQWCenterConfig(unit.hClient, record))
            return;
        DlgJqwCenterSetting(unit, record, {}, parent).exec();
    });
}
