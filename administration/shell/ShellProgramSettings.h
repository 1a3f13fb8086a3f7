#pragma once

#include "administration/shell/ShellExchange.h"
#include "administration/shell/ShellLines.h"

#include <filesystem>

// The program's settings of shell lines, in Config.ini: [Shell] LineTimeoutSeconds (120; 0 for none) and
// InternetProbeHost, the web server the Internet probe asks (a host name).
struct ShellProgramSettings {
    ShellSettings shell;
    InternetProbeSettings probe;
};

ShellProgramSettings LoadShellProgramSettings(const std::filesystem::path& file);
// The settings of Config.ini in the program folder.
ShellProgramSettings CurrentShellProgramSettings();
