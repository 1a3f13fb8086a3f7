/*
 * Reads the [Shell] section of an INI file into ShellProgramSettings, clamping the line timeout to
 * whole seconds between 0 and one day before turning it into milliseconds;
 * CurrentShellProgramSettings points it at the program folder's Config.ini.
 */
#include "administration/shell/ShellProgramSettings.h"

#include "platform/PrivateProfile.h"
#include "platform/ProgramFolder.h"

#include <algorithm>

namespace {

constexpr int32_t kDefaultLineTimeoutSeconds = 120;
constexpr int32_t kMaxLineTimeoutSeconds = 24 * 3600;
constexpr int32_t kHostBuffer = 256;

} // namespace

ShellProgramSettings LoadShellProgramSettings(const std::filesystem::path& file)
{
    ShellProgramSettings settings;
    // A negative value becomes 0; 90000 becomes 86400, whose 86,400,000 ms still fits int32.
    const int32_t seconds
        = std::clamp(GetPrivateProfileInt("Shell", "LineTimeoutSeconds", kDefaultLineTimeoutSeconds, file), 0,
            kMaxLineTimeoutSeconds);
    settings.shell.lineTimeoutMs = seconds * 1000;
    settings.probe.host = GetPrivateProfileString("Shell", "InternetProbeHost", settings.probe.host, kHostBuffer, file);
    return settings;
}

ShellProgramSettings CurrentShellProgramSettings()
{
    return LoadShellProgramSettings(std::filesystem::path(g_strAppFolder) / "Config.ini");
}
