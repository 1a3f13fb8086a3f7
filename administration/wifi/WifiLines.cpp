/*
 * Builds the shell lines the Wi-Fi dialog sends to the unit, passing each value through
 * ShellQuote. The connection is always named after the device, so deleting it by that name undoes
 * an earlier connect or hot-spot. Steps joined with ';' run even after an earlier one fails, and
 * nmcli's own output goes to /dev/null.
 */
#include "administration/wifi/WifiLines.h"

#include "administration/shell/ShellQuote.h"

namespace WifiLines {

namespace {

constexpr std::string_view kQuiet = " > /dev/null 2>&1";

// The value after "field:" in the terse listing of the device's connection, whole even when it holds ':'.
std::string StatusValue(const std::string& device, bool secrets, std::string_view field)
{
    // grep -m 1 keeps the first line that starts with the field, and cut -f2- keeps everything
    // after the first colon. printf prints a line even when nothing matched, so each call gives
    // exactly one line. -s makes nmcli show secrets such as the key.
    return "printf '%s\\n' \"$(nmcli " + std::string(secrets ? "-s " : "") + "-t -e no -c no connection show " + device
        + " 2>/dev/null | grep -m 1 " + ShellQuote("^" + std::string(field) + ":") + " | cut -d: -f2-)\"";
}

} // namespace

std::string Connect(std::string_view device, std::string_view ssid, std::string_view bssid, std::string_view password)
{
    const std::string d = ShellQuote(device);
    // Only the exit status of 'nmcli con up' is echoed, so a failed delete or add shows only
    // through that status.
    return "nmcli con delete " + d + std::string(kQuiet) + " ; nmcli con add type wifi con-name " + d + " ifname " + d
        + " ssid " + ShellQuote(ssid) + " 802-11-wireless.bssid " + ShellQuote(bssid)
        + " wifi-sec.key-mgmt wpa-psk wifi-sec.psk " + ShellQuote(password) + std::string(kQuiet) + " ; nmcli con up "
        + d + std::string(kQuiet) + " ; echo $?";
}

std::string Disconnect(std::string_view device)
{
    return "nmcli con delete " + ShellQuote(device) + std::string(kQuiet) + " ; echo $?";
}

std::string HotspotStatus(std::string_view device)
{
    const std::string d = ShellQuote(device);
    // The device is already quoted here, and each dot in a field name is escaped so grep reads it
    // literally.
    return StatusValue(d, false, "802-11-wireless\\.mode") + " ; "
        + StatusValue(d, true, "802-11-wireless-security\\.psk") + " ; "
        + StatusValue(d, true, "802-11-wireless\\.ssid");
}

std::string EnableHotspot(std::string_view device, std::string_view ssid, std::string_view key)
{
    const std::string d = ShellQuote(device);
    // The steps before modify are joined with ';', so only the modify's result gates the echo.
    return "nmcli con delete " + d + std::string(kQuiet) + " ; nmcli con add type wifi ifname " + d + " con-name " + d
        + " autoconnect yes ssid " + ShellQuote(ssid) + std::string(kQuiet) + " ; nmcli con modify " + d
        + " 802-11-wireless.mode ap 802-11-wireless.band bg ipv4.method shared 802-11-wireless.hidden TRUE"
          " wifi-sec.key-mgmt wpa-psk wifi-sec.psk "
        + ShellQuote(key) + std::string(kQuiet) + " && echo $?";
}

} // namespace WifiLines
