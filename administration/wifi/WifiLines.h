#pragma once

#include <string>
#include <string_view>

// The nmcli lines of the Wi-Fi dialog. Every value is quoted for the unit's shell.
namespace WifiLines {

// The scan, in terse form with ':' and '\' escaped, so SSIDs and BSSIDs holding ':' are read whole.
inline constexpr std::string_view kScan
    = "nmcli -w 5 -t -e yes -c no -f IN-USE,DEVICE,SSID,SIGNAL,SECURITY,BSSID dev wifi list";
inline constexpr std::string_view kRescan = "nmcli device wifi rescan > /dev/null 2>&1 ; nmcli -w 5 -t -e yes -c no "
                                            "-f IN-USE,DEVICE,SSID,SIGNAL,SECURITY,BSSID dev wifi list";

// Connects device to the network with the password; prints the exit status of bringing it up.
std::string Connect(std::string_view device, std::string_view ssid, std::string_view bssid, std::string_view password);
// Deletes the device's connection; prints its exit status.
std::string Disconnect(std::string_view device);
// Three lines: the mode, the key and the SSID of the device's connection (each empty when unset).
std::string HotspotStatus(std::string_view device);
// Makes the device a hidden WPA hot-spot; prints 0 only when that succeeded.
std::string EnableHotspot(std::string_view device, std::string_view ssid, std::string_view key);

} // namespace WifiLines
