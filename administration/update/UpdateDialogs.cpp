#include "administration/update/UpdateDialogs.h"

#include "administration/update/CUpdateConfig.h"
#include "console/DialogOpeners.h"

void RegisterUpdateDialogs(DialogOpeners& openers)
{
    openers.Register("CUpdateConfig", [](QWidget* parent, const UnitContext& unit) {
        // It opens only while a unit is connected.
        if (!unit.Connected())
            return;
        CUpdateConfig dialog(unit, parent);
        dialog.exec();
    });
}
