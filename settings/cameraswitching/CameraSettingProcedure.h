#pragma once

#include <filesystem>
#include <functional>
#include <string>

// The fetch-edit-send procedure of the camera-switching document: the unit's document is fetched into the
// working file, an editor changes it there, and the file is sent back when the editor closes with OK.
namespace CameraSettingProcedure {

inline constexpr const char* kWorkingFileName = "CurrentCameraSetting.xml";

// Opens the editor on the working file; true when it closed with OK (having written the file).
using Editor = std::function<bool(const std::filesystem::path& workingFile)>;
using Message = std::function<void(const std::string& text)>;

// programFolder / kWorkingFileName.
std::filesystem::path WorkingFile(const std::filesystem::path& programFolder);

// Without a handle nothing happens. Deletes the working file, fetches the unit's document into it ("Cannot
// get sensor setting." when that fails; the editor then starts without a document), runs the editor and,
// on OK, sends the file: "Switching Camera Succ." or "Switching Camera Fail.".
void Run(void* hClient, const std::filesystem::path& programFolder, const Editor& edit, const Message& message);

} // namespace CameraSettingProcedure
