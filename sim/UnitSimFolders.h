#pragma once

// Where the simulated unit keeps its files, relative to its data folder.
namespace UnitSimFolders {

inline constexpr const char* kMain = "main"; // files of the main board's file commands
inline constexpr const char* kUploads = "main/files"; // files placed on the unit by name
inline constexpr const char* kProfiles = "main/profiles"; // engine profiles and their data files
inline constexpr const char* kCamera = "camera"; // files of the second board

inline constexpr const char* kLogArchive = "log.tar";
inline constexpr const char* kSwitchSensorSetting = "SwitchSensorSettingConfig.xml";
inline constexpr const char* kLunvaleSetting = "LunvaleSettingProfile.xml";
inline constexpr const char* kCameraSetting = "CameraSetting.xml";
inline constexpr const char* kLensShading = "LensShading.ini";
inline constexpr const char* kProfileExtension = ".ini";

} // namespace UnitSimFolders
