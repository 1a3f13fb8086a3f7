/*
 * Reads the site-service settings from an INI file: a scrambler key with its checksum substitute
 * from one section, and four server addresses, each with a built-in default, from another.
 */
#include "administration/services/ServicesSettings.h"

#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

#include <algorithm>

namespace {

constexpr int32_t kValueBuffer = 256;

// Every value passes through a 256-byte buffer, so a longer value in the file comes back cut.
std::string Read(const char* section, const char* key, const char* fallback, const std::filesystem::path& file)
{
    return GetPrivateProfileString(section, key, fallback, kValueBuffer, file);
}

} // namespace

ServicesSettings LoadServicesSettings(const std::filesystem::path& file)
{
    ServicesSettings settings;
    settings.scramblerKey.key = Read("Standalone", "ScramblerKey", "", file);
    // Clamped before the narrowing cast, so 300 gives 255 and -5 gives 0 instead of wrapping
    // around.
    settings.scramblerKey.checksumSubstitute = static_cast<uint8_t>(
        std::clamp(GetPrivateProfileInt("Standalone", "ScramblerChecksumSubstitute", 0, file), 0, 255));
    settings.webServerAddress = Read("Servers", "WebConfig", "https://backoffice.example.com/kovas", file);
    settings.diagnosticsServerAddress
        = Read("Servers", "Diagnostics", "http://diagnostics.example.com:8888/vexl", file);
    settings.upgradeServerAddress = Read("Servers", "AutoUpgrade", "http://upgrade.example.com/ServicesUpgrade", file);
    settings.healthServerAddress = Read("Servers", "HealthMonitor", "http://health.example.com/varnixhealth", file);
    return settings;
}

// Rereads the file on every call; nothing is cached between calls.
ServicesSettings CurrentServicesSettings()
{
    return LoadServicesSettings(std::filesystem::path(g_strAppFolder) / kServicesSettingsFileName);
}
