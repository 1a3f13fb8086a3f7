/*
 * Registers an opener that runs the video-source dialog modally on VideoLists.ini in the program
 * folder; it does nothing while the unit is disconnected.
 */
#include "settings/videosource/VideoSourceDialogs.h"

#include "platform/ProgramFolder.h"
#include "settings/videosource/CDlgChangeSourceVideo.h"

void RegisterVideoSourceDialogs(DialogOpeners& openers)
{
    openers.Register("CDlgChangeSourceVideo", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CDlgChangeSourceVideo dialog(unit, std::filesystem::path(g_strAppFolder) / "VideoLists.ini", parent);
        dialog.exec();
    });
}
