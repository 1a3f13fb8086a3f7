/*
 * Registers the zone editor's opener, which does nothing while disconnected and otherwise creates
 * the dialog on a live-video loan from the parent.
 */
#include "settings/zones/ZonesDialogs.h"

#include "console/controls/LiveVideoHandOver.h"
#include "settings/zones/DlgZoneSettings.h"

void RegisterZonesDialogs(DialogOpeners& openers)
{
    openers.Register("DlgZoneSettings", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        LiveVideoLender::RunOnLoan(
            parent, [&](LiveVideoLoan& loan) { return new DlgZoneSettings(unit, loan, parent); });
    });
}
