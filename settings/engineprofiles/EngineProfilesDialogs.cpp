/*
 * Registers two openers by name. Each opener does nothing when the unit is not connected, and each
 * runs its dialog modally. The set-profile dialog gets the QztProfile folder inside the program
 * folder. The expert-settings opener first fetches the unit's current engine profile and stops
 * with a message when that fails.
 */
#include "settings/engineprofiles/EngineProfilesDialogs.h"

#include "client/include/PelmarondClient64.h"
#include "console/session/LibraryBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "settings/engineprofiles/CChangeProfileDlgCustom.h"
#include "settings/engineprofiles/DlgExportSettings.h"

void RegisterEngineProfilesDialogs(DialogOpeners& openers)
{
    openers.Register("CChangeProfileDlgCustom", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        CChangeProfileDlgCustom dialog(unit, std::filesystem::path(g_strAppFolder) / "QztProfile", parent);
        dialog.exec();
    });
    openers.Register("DlgExportSettings", [](QWidget* parent, const UnitContext& unit) {
        if (!unit.Connected())
            return;
        LibraryBuffer<char> text;
        if (!zqvOmbrelixClient_CtrlGetCurrentQztEngineProfile(unit.hClient, text.Out(), text.Count())) {
            UiServices::Current().ShowMessage(parent, EngineProfileTexts::kCannotGetCurrent);
            return;
        }
        std::string profile;
        // A null buffer or a count of 0 gives an empty profile; otherwise the count decides how
        // many bytes are copied, including any 0 bytes.
        if (text.Get() != nullptr && text.CountValue() > 0)
            profile.assign(text.Get(), static_cast<std::size_t>(text.CountValue()));
        DlgExportSettings dialog(unit, std::move(profile), parent);
        dialog.exec();
    });
}
