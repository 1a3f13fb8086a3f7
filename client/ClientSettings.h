#pragma once

#include "foundation/ZqvScrambler.h"

#include <filesystem>
#include <string>

// Deployment values of the library: logins, credentials, endpoints and the scrambler key. They come from
// PelmarondClient64.ini beside the library file; a missing file or key leaves the value empty.
struct ClientSettings {
    std::string cameraLoginName;
    std::string cameraPassword;
    std::string webServerAddress;
    std::string diagnosticsServerAddress;
    std::string upgradeServerAddress;
    std::string objectStorageServerAddress;
    std::string objectStorageBucketName;
    std::string objectStorageAccessKeyId;
    std::string objectStorageSecretAccessKey;
    ZqvScramblerKey scramblerKey;
};

inline constexpr const char* kClientSettingsFileName = "PelmarondClient64.ini";

ClientSettings LoadClientSettings(const std::filesystem::path& path);

// The settings file beside the module (library or program) that holds this code.
std::filesystem::path DefaultClientSettingsPath();

// A copy of the settings in force; the first call reads them from the default path.
ClientSettings CurrentClientSettings();

// Replace the settings in force (tests point the library at their own values).
void UseClientSettingsFile(const std::filesystem::path& path);
void UseClientSettings(ClientSettings settings);
