/*
 * Registers the three development-mode checks, each bound to its own scope, and the hub opener,
 * which runs the hub modally only for a connected unit.
 */
#include "administration/hub/HubDialogs.h"

#include "administration/hub/CDlgDevelopmentMode.h"
#include "administration/hub/DevelopmentModeUnlock.h"
#include "console/DialogOpeners.h"

#include <utility>

void RegisterHubDialogs(DialogOpeners& openers)
{
    for (const auto& [name, scope] : { std::pair { "DevelopmentMode.MainWindow", DevelopmentModeScope::MainWindow },
             std::pair { "DevelopmentMode.VarnixHD", DevelopmentModeScope::VarnixHD },
             std::pair { "DevelopmentMode.Q7T", DevelopmentModeScope::Q7T } })
        openers.RegisterCheck(name, [scope](QWidget* parent) { return UnlockDevelopmentMode(parent, scope); });
    openers.Register("CDlgDevelopmentMode", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgDevelopmentMode hub(unit, parent);
        hub.exec();
    });
}
