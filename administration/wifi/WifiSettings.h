#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The program's Wi-Fi settings, in Config.ini: [Wifi] HotspotPassphrase, the key a new hot-spot is offered.
struct WifiSettings {
    std::string hotspotPassphrase = "Kq4#pZ8ws";
};

WifiSettings LoadWifiSettings(const std::filesystem::path& file);
// The settings of Config.ini in the program folder.
WifiSettings CurrentWifiSettings();

namespace WifiHotspot {

inline constexpr std::string_view kDefaultSsid = "HWQ-COMMS";
// A WPA passphrase holds 8 to 63 bytes.
constexpr std::size_t kMinKeyBytes = 8;
constexpr std::size_t kMaxKeyBytes = 63;
inline constexpr std::string_view kKeyLengthText = "The key must hold 8 to 63 characters.";

bool IsKeyLengthValid(std::string_view key);
// n characters drawn uniformly and independently from digits and letters, from OpenSSL's random bytes;
// empty when the random source fails.
std::string RandomAlphaNumeric(std::size_t n);

} // namespace WifiHotspot
