#pragma once

#include "settings/engineoptions/FieldNumbers.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The speed calibration kept in SpeedCalibrate.ini (section PARAMFORSETUP_AUTO) and sent to the unit.
class SpeedCalibrateForm {
public:
    // The dialog's fields as texts.
    struct Fields {
        std::string velocity = "60.00";
        bool mph = false;
        std::string number = "700";
        std::string minutes = "120";
        bool updateVelocityOnly = false;
    };
    struct Settings {
        // The problem text; empty when the fields are good.
        std::string problem;
        // The file's text, also the payload for the unit.
        std::string text;
    };

    // The fields from the file; a missing file, key or number gives the defaults (the velocity only when
    // missing).
    static Fields Load(const std::filesystem::path& file);
    // The defaults, keeping "Update Velocity Only".
    static Fields Defaults(const Fields& fields);
    // The settings text: the velocity in km/h with two decimals, then Number, Time and Update.
    static Settings Build(const Fields& fields);
    // Writes the text over the file through a temporary file.
    static bool Save(const std::filesystem::path& file, const std::string& text);
};

namespace SpeedCalibrateTexts {
inline constexpr const char* kNotAnInteger = FieldNumbers::kEnterWhole;
inline constexpr const char* kNotAVelocity = "Please enter a velocity.";
inline constexpr const char* kFinished = "Finish setup speed calibrate";
inline constexpr const char* kSendFailed = "ERROR: Cannot send data to board";
inline constexpr const char* kCannotWrite = "ERROR: Cannot write SpeedCalibrate.ini";
} // namespace SpeedCalibrateTexts
