/*
 * Turns nmcli's escaped terse scan into radios grouped by device, and turns the hot-spot status
 * output into its three fields. SplitEscaped cuts a line into six unescaped fields. ParseScan
 * drops incomplete lines and opens a new radio at each change of device.
 */
#include "administration/wifi/WifiListing.h"

#include "administration/shell/ShellOutput.h"

#include <array>
#include <optional>

namespace WifiListing {

namespace {

constexpr std::size_t kFields = 6;

std::optional<std::array<std::string, kFields>> SplitEscaped(std::string_view line)
{
    std::array<std::string, kFields> fields;
    std::size_t field = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A backslash takes the next character literally, and a backslash that ends the line is
        // kept as itself. For example, *:wlan0:a\:b:70:WPA2:x gives device wlan0 and SSID a:b.
        if (c == '\\' && i + 1 < line.size()) {
            fields[field] += line[++i];
        } else if (c == ':') {
            // A seventh field rejects the line at once.
            if (++field == kFields)
                return std::nullopt;
        } else {
            fields[field] += c;
        }
    }
    // Fewer than five unescaped colons leave the line short of six fields, which also rejects it.
    if (field + 1 != kFields)
        return std::nullopt;
    return fields;
}

} // namespace

std::vector<WifiRadio> ParseScan(std::string_view output)
{
    std::vector<WifiRadio> radios;
    std::size_t networks = 0;
    for (const std::string_view line : ShellOutput::Lines(output)) {
        // Only accepted networks count toward the cap.
        if (networks == kMaxNetworks)
            break;
        auto fields = SplitEscaped(line);
        if (!fields)
            continue;
        bool complete = true;
        for (const std::string& value : *fields)
            complete = complete && !value.empty();
        if (!complete)
            continue;
        auto& [inUse, device, ssid, signal, security, bssid] = *fields;
        if (radios.empty() || radios.back().device != device)
            radios.push_back({ "wifi-foo" + std::to_string(radios.size()), device, {} });
        radios.back().networks.push_back(
            { std::move(inUse), std::move(ssid), std::move(signal), std::move(security), std::move(bssid) });
        ++networks;
    }
    return radios;
}

WifiHotspotStatus ParseHotspotStatus(std::string_view output)
{
    const auto lines = ShellOutput::Lines(output);
    // Lines after the third are ignored.
    const auto line = [&](std::size_t i) { return i < lines.size() ? std::string(lines[i]) : std::string(); };
    return { line(0), line(1), line(2) };
}

} // namespace WifiListing
