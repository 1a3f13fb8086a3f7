#pragma once

#include "administration/update/DspInfo.h"

#include <cstdint>
#include <filesystem>
#include <string>

// What the update dialog shows of a chosen file and the target it updates.
namespace UpdateConfigForm {

constexpr const char* kReadFailure = "Failure reading info from file. The firmware may be invalid or corrupted.";
constexpr const char* kReadFailureTitle = "Update engine config";
constexpr int32_t kBoardPortBase = 3001;

struct FileSummary {
    bool infoReadable = false; // false: the dialog shows kReadFailure in a message box, then logs it
    int kind = 0;
    std::string log; // the lines the log starts with
};

// Reads the kind and the application information of the file.
FileSummary Describe(const std::filesystem::path& path);

// The dialog's one target: the unit's address and its camera board's port (3001 + camera index), every
// other field asked of the unit.
DspInfo Target(const std::string& address, int32_t cameraIndex);

} // namespace UpdateConfigForm
