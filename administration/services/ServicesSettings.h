#pragma once

#include "foundation/ZqvScrambler.h"

#include <filesystem>
#include <string>

// The program's settings of the site services, in the program's Config.ini: the scrambler key of the
// standalone files ([Standalone] ScramblerKey and ScramblerChecksumSubstitute; unset by default) and the
// default server addresses of the records ([Servers] WebConfig, Diagnostics, AutoUpgrade, HealthMonitor).
struct ServicesSettings {
    ZqvScramblerKey scramblerKey;
    std::string webServerAddress;
    std::string diagnosticsServerAddress;
    std::string upgradeServerAddress;
    std::string healthServerAddress;
};

inline constexpr const char* kServicesSettingsFileName = "Config.ini";

ServicesSettings LoadServicesSettings(const std::filesystem::path& file);
// The settings of Config.ini in the program folder.
ServicesSettings CurrentServicesSettings();
