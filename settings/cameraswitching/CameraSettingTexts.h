#pragma once

#include "settings/cameraswitching/ZqvCameraSettingManager.h"

// Texts the two document editors share.
namespace CameraSettingTexts {

inline constexpr const char* kUnreadableDocument
    = "The camera setting document received from the camera cannot be read.\n"
      "Start from an empty document? Applying it replaces every camera mode on the camera.";
inline constexpr const char* kCannotWriteFile = "Cannot write the camera setting file.";
inline constexpr const char* kCannotImportFile = "Cannot read the camera setting file. Nothing was changed.";
inline constexpr const char* kM0OneCommand = "An M0 command can not hold \";\" or a line break.";

// Whether an editor opening on a file with this result must ask before it starts from an empty document:
// a document that exists but cannot be read is not replaced silently.
inline bool AsksBeforeEmptyDocument(CameraSettingLoad load)
{
    return load == CameraSettingLoad::Refused || load == CameraSettingLoad::Malformed;
}

} // namespace CameraSettingTexts
