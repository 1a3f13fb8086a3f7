#pragma once

#include "sim/UnitSimOptions.h"

#include <optional>
#include <span>
#include <string>

inline constexpr const char* kUnitSimUsage
    = "usage: unit-sim [--address 127.x.y.z] [--index N] [--width W] [--height H] [--fps F] "
      "[--plates-per-second P] [--data-folder PATH] [--camera-setting-document 0|1] [--source-type T] "
      "[--board-name NAME] [--os TEXT] [--machine-hardware TEXT] [--discovery-port N] [--discovery-reply-port N]";

// The options of unit-sim's command line, or none with the reason in error.
std::optional<UnitSimOptions> ParseUnitSimCommandLine(std::span<const char* const> arguments, std::string& error);
