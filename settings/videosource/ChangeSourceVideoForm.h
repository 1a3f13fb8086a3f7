#pragma once

#include "client/include/PelmarondClient64.h"

#include <array>
#include <cstdint>
#include <string>

// The fields of the video-source dialog and their way into and out of the tagVideoSource record.
struct ChangeSourceVideoForm {
    struct Choice {
        const char* caption;
        int32_t value;
    };
    // The source types, in the order of the list.
    static const std::array<Choice, 10>& SourceTypes();
    static const std::array<Choice, 2>& InOutChoices();
    // The source type that plays a profile's video from the unit's video server.
    static constexpr int32_t kVideoServer = 2;

    // Texts as bytes; the two lists' values (0 while nothing is selected).
    std::string address;
    std::string port;
    std::string userName;
    std::string password;
    std::string cameraName;
    std::string profile;
    std::string video;
    int32_t sourceType = 0;
    int32_t inOut = 0;
    bool enable = false;

    // The working record before the fetch: the record's defaults, without the library's default camera login,
    // which is a setting of the library.
    static tagVideoSource Defaults();
    static ChangeSourceVideoForm Show(const tagVideoSource& record);
    // The profile and video boxes take input only for an enabled video-server source.
    static bool ProfileEnabled(bool enable, int32_t sourceType) { return enable && sourceType == kVideoServer; }

    // The first problem that keeps the dialog open, else empty.
    std::string Check() const;
    // The working record with the fields; iCameraID = the current camera. Only after Check found nothing.
    tagVideoSource Build(const tagVideoSource& working, int32_t cameraIndex) const;
    // Whether any field that the dialog compares differs (iCameraID is not compared).
    static bool Differs(const tagVideoSource& a, const tagVideoSource& b);
};

namespace ChangeSourceVideoTexts {
inline constexpr const char* kEnterAddress = "Please enter address for camera 1.";
inline constexpr const char* kEnterPort = "Please enter port for camera 1.";
inline constexpr const char* kEnterName = "Please enter name for camera 1.";
inline constexpr const char* kEnterProfile = "Please enter profile for cam 1.";
inline constexpr const char* kEnterVideo = "Please enter video file for cam 1.";
inline constexpr const char* kSetFailed = "ERROR: Changing the video source for Cam 1 was unsuccessful.";
} // namespace ChangeSourceVideoTexts
