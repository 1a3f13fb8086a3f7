#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

// What the hardware-box dialog shows of the box's state (a JSON object), in the order it fills it. The first
// missing key or value of the wrong type stops the filling; what came before it stays and error holds the
// parser's explanation. The integers are JSON integers, or reals with an integral value, within int32.
struct KadrelHardwareDisplay {
    struct Port {
        std::string name;
        std::string caption; // "%s/POE - V:%d - mA:%d"
    };

    std::optional<std::string> mcuVersion;
    std::optional<std::string> inputVoltage; // "%0.2f"
    std::optional<std::string> ignStatus;
    std::optional<std::array<std::string, 3>> ignDelayOff; // hour, minute, second as "%d"
    std::optional<std::array<std::string, 3>> upsDelayOff;
    // Set once the port list is reached: one entry per element of POE_Power (none when it is absent).
    std::optional<std::vector<Port>> ports;
    std::string error;
};

KadrelHardwareDisplay DisplayOf(const nlohmann::json& state);

// The box's state from the library's JSON text; nullopt with the parser's explanation when it is not JSON.
std::optional<nlohmann::json> ParseHardwareStatus(const std::string& text, std::string& error);

// Hour, minute and second of a delay row: the leading decimal number of each edit's text.
std::array<int, 3> DelayValues(const std::array<std::string, 3>& texts);
