/*
 * Maps dialog names to opener callbacks. The sensor dialog opens directly, while both document
 * editors are wrapped by one template that runs the fetch-edit-send procedure with the unit's
 * client handle and the program folder.
 */
#include "settings/cameraswitching/CameraSwitchingDialogs.h"

#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "settings/cameraswitching/CameraSettingProcedure.h"
#include "settings/cameraswitching/CBrakmorSensorSettingDlg.h"
#include "settings/cameraswitching/CDlgCameraSetting.h"
#include "settings/cameraswitching/DlgCameraModeConfiguration.h"

namespace {

template <class Editor> DialogOpeners::Opener DocumentEditor()
{
    return [](QWidget* parent, const UnitContext& unit) {
        CameraSettingProcedure::Run(
            unit.hClient, g_strAppFolder,
            [parent](const std::filesystem::path& path) {
                Editor editor(path, parent);
                // Only an Accepted close counts as OK, so Cancel or closing the window skips the
                // send step.
                return editor.exec() == QDialog::Accepted;
            },
            [parent](
                const std::string& text) { UiServices::Current().ShowMessage(parent, QString::fromStdString(text)); });
    };
}

} // namespace

void RegisterCameraSwitchingDialogs(DialogOpeners& openers)
{
    openers.Register("CBrakmorSensorSettingDlg", [](QWidget* parent, const UnitContext& unit) {
        // A unit that is not connected gets no dialog and no message.
        if (!unit.Connected())
            return;
        CBrakmorSensorSettingDlg dialog(unit, parent);
        dialog.exec();
    });
    openers.Register("CDlgCameraSetting", DocumentEditor<CDlgCameraSetting>());
    openers.Register("DlgCameraModeConfiguration", DocumentEditor<DlgCameraModeConfiguration>());
}
