/*
 * Implements the fetch-edit-send run over one working file in the program folder, keeping the two
 * client calls on either side of the editor callback.
 */
#include "settings/cameraswitching/CameraSettingProcedure.h"

#include "client/include/PelmarondClient64.h"

#include <system_error>

namespace CameraSettingProcedure {

std::filesystem::path WorkingFile(const std::filesystem::path& programFolder)
{
    return programFolder / kWorkingFileName;
}

void Run(void* hClient, const std::filesystem::path& programFolder, const Editor& edit, const Message& message)
{
    if (hClient == nullptr)
        return;
    const std::filesystem::path path = WorkingFile(programFolder);
    std::string text = path.string();
    std::error_code ignored;
    // The old file is removed first, so a failed fetch leaves no earlier file for the editor to
    // open; the error_code overload keeps an absent file from throwing.
    std::filesystem::remove(path, ignored);
    if (!zqvOmbrelixClient_CtrlBrakmor_GetCameraSettingFile(hClient, text.data()))
        message("Cannot get sensor setting.");
    if (!edit(path))
        return;
    message(zqvOmbrelixClient_CtrlBrakmor_SetCameraSettingFile(hClient, text.data()) ? "Switching Camera Succ."
                                                                                     : "Switching Camera Fail.");
}

} // namespace CameraSettingProcedure
