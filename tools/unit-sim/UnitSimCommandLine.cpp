/*
 * Turns unit-sim's arguments into UnitSimOptions by reading them as name/value pairs: text options
 * are stored as given, and numeric ones must parse completely and fall inside a fixed range. The
 * first problem ends parsing with a reason in error. A name given twice keeps its last value.
 */
#include "tools/unit-sim/UnitSimCommandLine.h"

#include <charconv>
#include <string_view>

namespace {

// from_chars rejects leading spaces and a leading '+', end must reach the text's end so "25x"
// fails, and a value out of T's range reports an error; value is left untouched on any failure.
template <typename T> bool ParseNumber(std::string_view text, T min, T max, T& value)
{
    T parsed {};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max)
        return false;
    value = parsed;
    return true;
}

} // namespace

std::optional<UnitSimOptions> ParseUnitSimCommandLine(std::span<const char* const> arguments, std::string& error)
{
    UnitSimOptions options;
    // Every name consumes the next argument as its value, even one that starts with "--", so
    // "--address --fps" sets the address to "--fps".
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string_view name = arguments[i];
        if (i + 1 >= arguments.size()) {
            error = "missing value of " + std::string(name);
            return std::nullopt;
        }
        const std::string_view value = arguments[i + 1];
        bool ok = true;
        if (name == "--address")
            options.address = value;
        else if (name == "--data-folder")
            options.dataFolder = value;
        else if (name == "--board-name")
            options.boardName = value;
        else if (name == "--os")
            options.operatingSystem = value;
        else if (name == "--machine-hardware")
            options.machineHardware = value;
        else if (name == "--discovery-port")
            ok = ParseNumber<uint16_t>(value, 1, 65535, options.discoveryPort);
        else if (name == "--discovery-reply-port")
            ok = ParseNumber<uint16_t>(value, 1, 65535, options.discoveryReplyPort);
        else if (name == "--index")
            ok = ParseNumber(value, 0, UnitSimOptions::kMaxIndex, options.index);
        else if (name == "--width")
            ok = ParseNumber(value, 16, 8192, options.width);
        else if (name == "--height")
            ok = ParseNumber(value, 16, 8192, options.height);
        else if (name == "--fps")
            ok = ParseNumber(value, 1, 120, options.fps);
        else if (name == "--plates-per-second")
            ok = ParseNumber(value, 0.0, 100.0, options.platesPerSecond);
        else if (name == "--camera-setting-document") {
            // The flag is parsed as a number, so only 0 or 1 is accepted, and then stored as a
            // bool.
            int document = 1;
            ok = ParseNumber(value, 0, 1, document);
            options.cameraSettingDocument = document != 0;
        } else if (name == "--source-type")
            ok = ParseNumber(value, 0, 255, options.sourceType);
        else {
            error = "unknown option " + std::string(name);
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value of " + std::string(name) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    return options;
}
