#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The command line of unit-sim.
struct UnitSimOptions {
    static constexpr int32_t kMaxIndex = 999; // index + 2000 stays below the control port 3000

    std::string address = "127.0.0.1";
    int32_t index = 0;
    int width = 1920;
    int height = 1080;
    int fps = 25;
    double platesPerSecond = 1.0;
    std::string dataFolder; // empty: a temporary folder, removed at the end

    static constexpr const char* kUsage
        = "usage: unit-sim [--address 127.x.y.z] [--index N] [--width W] [--height H] [--fps F] "
          "[--plates-per-second P] [--data-folder PATH]";

    // The options, or none with the reason in error.
    static std::optional<UnitSimOptions> Parse(std::span<const char* const> arguments, std::string& error);
};
