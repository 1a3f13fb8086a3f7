#pragma once

#include <string>
#include <string_view>
#include <vector>

// A network one device sees.
struct WifiNetwork {
    std::string inUse; // "*" for the network in use, else a blank
    std::string ssid;
    std::string signal;
    std::string security;
    std::string bssid;
};

// The networks of one run of scan lines of a device, under the key "wifi-foo<n>".
struct WifiRadio {
    std::string key;
    std::string device;
    std::vector<WifiNetwork> networks;
};

// The hot-spot state of a device's connection.
struct WifiHotspotStatus {
    std::string mode;
    std::string key;
    std::string ssid;

    bool IsHotspot() const { return mode == "ap"; }
};

namespace WifiListing {

// The most networks a scan keeps; further lines are ignored.
constexpr std::size_t kMaxNetworks = 4096;

// The escaped terse scan: IN-USE, DEVICE, SSID, SIGNAL, SECURITY and BSSID split on unescaped ':'
// ("\:" is a colon, "\\" a backslash). A line without six fields or with an empty one is skipped. A new
// radio starts wherever the device differs from the previous accepted line's.
std::vector<WifiRadio> ParseScan(std::string_view output);
// The three lines of the hot-spot status line; missing lines read as empty.
WifiHotspotStatus ParseHotspotStatus(std::string_view output);

} // namespace WifiListing
