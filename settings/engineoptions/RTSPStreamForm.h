#pragma once

#include "client/include/PelmarondClient64.h"

#include <array>
#include <string>

// The RTSP stream record of the camera board and the dialog's six number edits.
struct RTSPStreamForm {
    // IR frame rate, colour frame rate, IR JPEG quality, IR down ratio, colour JPEG quality, colour down ratio.
    using Numbers = std::array<std::string, 6>;

    // The record before the unit's copy replaces it.
    static RTSPStreamSetting Defaults();
    static Numbers Show(const RTSPStreamSetting& record);
    // The record with the edits' leading numbers and the two check boxes; the frame sizes stay.
    static RTSPStreamSetting Read(RTSPStreamSetting record, const Numbers& numbers, bool irResize, bool colorResize);
};

namespace RTSPStreamTexts {
inline constexpr const char* kGetFailed = "Get RTSP Fail";
inline constexpr const char* kUpdated = "Update Successfull";
inline constexpr const char* kUpdateFailed = "Update Fail";
} // namespace RTSPStreamTexts
