#include "settings/engineoptions/EngineOptionsDialogs.h"

#include "platform/ProgramFolder.h"
#include "settings/engineoptions/CDlgResizeOverviewImage.h"
#include "settings/engineoptions/CDlgSpeedCalibrate.h"

void RegisterEngineOptionsDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgResizeOverviewImage", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgResizeOverviewImage dialog(unit, parent);
        dialog.exec();
    });
    openers.Register("CDlgSpeedCalibrate", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgSpeedCalibrate dialog(unit, std::filesystem::path(g_strAppFolder) / "SpeedCalibrate.ini", parent);
        dialog.exec();
    });
}
