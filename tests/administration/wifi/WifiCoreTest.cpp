/*
 * Tests the Wi-Fi administration helpers: parsing nmcli's terse scan and hotspot output, hotspot
 * key rules, the shell lines built for nmcli, and the settings default. ParseScan and
 * ParseHotspotStatus are plain string parsers checked against literal text. The WifiLines tests
 * run each generated shell line through ShellStubs, whose stubbed nmcli records every call's
 * arguments, the printed output and any files left behind. The HotspotStatus test joins the two
 * halves: stub output goes through the shell line and then through ParseHotspotStatus. Calls
 * builds the expected record of a sequence of nmcli invocations.
 */
#include "administration/wifi/WifiLines.h"
#include "administration/wifi/WifiListing.h"
#include "administration/wifi/WifiSettings.h"
#include "tests/administration/support/ShellStubs.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Call = std::vector<std::string>;

// Concatenates the stub record of each expected nmcli invocation in order, so a whole sequence of
// calls is compared with what the stubs logged as one string.
std::string Calls(const std::vector<Call>& calls)
{
    std::string text;
    for (const Call& call : calls)
        text += ShellStubs::Call("nmcli", call);
    return text;
}

// A scan line is in-use:device:SSID:signal:security:BSSID, and a new radio starts whenever a kept
// line names a different device than the previous kept line.
TEST(WifiListingTest, ScanGroupsNetworksByRunsOfDevices)
{
    struct Case {
        const char* name;
        std::string output;
        // key -> device and the networks' SSIDs
        std::vector<std::pair<std::string, std::vector<std::string>>> radios;
    };
    // Worked case "D1 D2 D1": wlan0, wlan1, wlan0 gives three radios, because only adjacent kept
    // lines are grouped. In the skipped-lines case, the empty SSID, the five-field line, the blank
    // line and the last line with an empty first field are all dropped. Only B survives, with its
    // trailing \r removed.
    const Case cases[] = {
        { "D1 D1 D2", "*:wlan0:A:80:WPA2:B1\n :wlan0:B:70:WPA2:B2\n :wlan1:C:60:WPA2:B3\n",
            { { "wlan0", { "A", "B" } }, { "wlan1", { "C" } } } },
        { "D1 D2 D1 gives three keys", " :wlan0:A:80:WPA2:B1\n :wlan1:B:70:WPA2:B2\n :wlan0:C:60:WPA2:B3\n",
            { { "wlan0", { "A" } }, { "wlan1", { "B" } }, { "wlan0", { "C" } } } },
        { "hidden network and short lines skipped",
            " :wlan0::40:WPA2:B1\n :wlan0:A:80:WPA2\n\n :wlan0:B:70:WPA2:B2\r\n:wlan0:C:1:WPA2:B3\n",
            { { "wlan0", { "B" } } } },
        { "a skipped line does not start a radio", " :wlan0:A:80:WPA2:B1\n :wlan1::1:WPA2:B2\n :wlan0:C:60:WPA2:B3\n",
            { { "wlan0", { "A", "C" } } } },
        { "escaped colons and backslashes", " :wlan0:Gate\\:North\\\\2:64:WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:FF\n",
            { { "wlan0", { "Gate:North\\2" } } } },
        { "an unescaped seventh field is no line", " :wlan0:A:80:WPA2:AA:BB\n", {} },
        { "empty", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parser only sees the text, so each case needs no stubs or devices.
        const auto radios = WifiListing::ParseScan(c.output);
        ASSERT_EQ(radios.size(), c.radios.size());
        for (std::size_t i = 0; i < radios.size(); ++i) {
            // Keys are numbered by radio position, not by device, so a device that appears twice
            // still gets two distinct keys.
            EXPECT_EQ(radios[i].key, "wifi-foo" + std::to_string(i));
            EXPECT_EQ(radios[i].device, c.radios[i].first);
            std::vector<std::string> ssids;
            for (const WifiNetwork& network : radios[i].networks)
                ssids.push_back(network.ssid);
            EXPECT_EQ(ssids, c.radios[i].second);
        }
    }
}

TEST(WifiListingTest, ScanKeepsEveryFieldWhole)
{
    // The backslash-escaped colons in the SSID and BSSID come back unescaped, and the space inside
    // the security field is kept.
    const auto radios = WifiListing::ParseScan("*:wlan0:Depot\\:1:82:WPA1 WPA2:AA\\:BB\\:CC\\:DD\\:EE\\:FF\n");
    ASSERT_EQ(radios.size(), 1u);
    ASSERT_EQ(radios[0].networks.size(), 1u);
    const WifiNetwork& network = radios[0].networks[0];
    EXPECT_EQ(network.inUse, "*");
    EXPECT_EQ(network.ssid, "Depot:1");
    EXPECT_EQ(network.signal, "82");
    EXPECT_EQ(network.security, "WPA1 WPA2");
    EXPECT_EQ(network.bssid, "AA:BB:CC:DD:EE:FF");
}

TEST(WifiListingTest, ScanKeepsAtMostTheNetworkCap)
{
    std::string output;
    // One device with kMaxNetworks + 10 networks; only the kept count is checked, not which
    // networks survive.
    for (std::size_t i = 0; i < WifiListing::kMaxNetworks + 10; ++i)
        output += " :wlan0:N" + std::to_string(i) + ":50:WPA2:B\n";
    const auto radios = WifiListing::ParseScan(output);
    ASSERT_EQ(radios.size(), 1u);
    EXPECT_EQ(radios[0].networks.size(), WifiListing::kMaxNetworks);
}

TEST(WifiListingTest, HotspotStatusKeepsValuesHoldingColons)
{
    // The status text is three lines in a fixed order: mode, key, SSID. Each line is taken whole,
    // so colons stay and a trailing \r is dropped. Missing lines read as empty, so "ap" alone is a
    // hotspot with an empty key and SSID. Only the mode "ap" makes IsHotspot true.
    const struct {
        const char* output;
        bool hotspot;
        const char* key;
        const char* ssid;
    } cases[] = {
        { "ap\nk:e:y\nmy:ssid\n", true, "k:e:y", "my:ssid" },
        { "ap\r\nsecret99\r\nHWQ-COMMS\r\n", true, "secret99", "HWQ-COMMS" },
        { "infrastructure\n\nDepot\n", false, "", "Depot" },
        { "\n\n\n", false, "", "" },
        { "ap", true, "", "" },
        { "", false, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const WifiHotspotStatus status = WifiListing::ParseHotspotStatus(c.output);
        EXPECT_EQ(status.IsHotspot(), c.hotspot);
        EXPECT_EQ(status.key, c.key);
        EXPECT_EQ(status.ssid, c.ssid);
    }
}

TEST(WifiHotspotTest, KeyLengthIsEightToSixtyThreeBytes)
{
    // The valid range is 8 to 63 inclusive; 7 and 64 sit just outside it.
    EXPECT_FALSE(WifiHotspot::IsKeyLengthValid(std::string(7, 'k')));
    EXPECT_TRUE(WifiHotspot::IsKeyLengthValid(std::string(8, 'k')));
    EXPECT_TRUE(WifiHotspot::IsKeyLengthValid(std::string(63, 'k')));
    EXPECT_FALSE(WifiHotspot::IsKeyLengthValid(std::string(64, 'k')));
    // Bytes, not characters: four two-byte letters are eight bytes.
    EXPECT_TRUE(WifiHotspot::IsKeyLengthValid("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"));
}

TEST(WifiHotspotTest, RandomKeysAreEightLettersOrDigitsUsingTheWholeAlphabet)
{
    std::map<char, int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Each call must return exactly the requested length.
        const std::string key = WifiHotspot::RandomAlphaNumeric(8);
        ASSERT_EQ(key.size(), 8u);
        for (const char c : key) {
            // Only ASCII digits and letters of either case are allowed.
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << key;
            ++seen[c];
        }
    }
    // 16,000 draws: each of the 62 characters is expected about 258 times; a biased draw (byte % 62)
    // would give the first eight characters a fifth more, and a missing one would be absent.
    ASSERT_EQ(seen.size(), 62u);
    for (const auto& [c, count] : seen)
        EXPECT_GT(count, 150) << c;
}

TEST(WifiLinesTest, HostileValuesReachNmcliAsSingleUnchangedArguments)
{
    ShellStubs stubs;
    // Each value must reach nmcli as one argument, byte for byte. An empty strayFiles shows that
    // the shell line created no files.
    for (const std::string& value : kHostileValues) {
        SCOPED_TRACE(value);
        // All four arguments get the same value, so the expected calls check quoting only, not
        // which parameter lands in which slot. Connect deletes any connection of that name, adds
        // it with WPA-PSK settings and then brings it up.
        const auto connect = stubs.Run(WifiLines::Connect(value, value, value, value));
        EXPECT_EQ(connect.calls,
            Calls({ { "con", "delete", value },
                { "con", "add", "type", "wifi", "con-name", value, "ifname", value, "ssid", value,
                    "802-11-wireless.bssid", value, "wifi-sec.key-mgmt", "wpa-psk", "wifi-sec.psk", value },
                { "con", "up", value } }));
        // The shell line prints the tool's status after the last step, here the stub's default of
        // 0.
        EXPECT_EQ(connect.output, "0\n");
        EXPECT_TRUE(connect.strayFiles.empty());

        const auto disconnect = stubs.Run(WifiLines::Disconnect(value));
        EXPECT_EQ(disconnect.calls, Calls({ { "con", "delete", value } }));
        EXPECT_EQ(disconnect.output, "0\n");

        // The hotspot is added with autoconnect and an SSID, then switched to access-point mode
        // with shared IPv4, a hidden SSID and the key.
        const auto enable = stubs.Run(WifiLines::EnableHotspot(value, value, value));
        EXPECT_EQ(enable.calls,
            Calls({ { "con", "delete", value },
                { "con", "add", "type", "wifi", "ifname", value, "con-name", value, "autoconnect", "yes", "ssid",
                    value },
                { "con", "modify", value, "802-11-wireless.mode", "ap", "802-11-wireless.band", "bg", "ipv4.method",
                    "shared", "802-11-wireless.hidden", "TRUE", "wifi-sec.key-mgmt", "wpa-psk", "wifi-sec.psk",
                    value } }));
        EXPECT_EQ(enable.output, "0\n");

        // The status line runs one full connection show and two with -s, all in terse, unescaped,
        // uncoloured mode.
        const auto status = stubs.Run(WifiLines::HotspotStatus(value));
        EXPECT_EQ(status.calls,
            Calls({ { "-t", "-e", "no", "-c", "no", "connection", "show", value },
                { "-s", "-t", "-e", "no", "-c", "no", "connection", "show", value },
                { "-s", "-t", "-e", "no", "-c", "no", "connection", "show", value } }));
        EXPECT_TRUE(status.strayFiles.empty() && disconnect.strayFiles.empty() && enable.strayFiles.empty());
    }
}

TEST(WifiLinesTest, ResultLinesPrintTheToolsStatus)
{
    ShellStubs stubs;
    // Every stubbed nmcli call now exits with 4.
    stubs.tools["nmcli"].status = 4;
    EXPECT_EQ(stubs.Run(WifiLines::Connect("wlan0", "S", "B", "password")).output, "4\n");
    EXPECT_EQ(stubs.Run(WifiLines::Disconnect("wlan0")).output, "4\n");
    // Enabling prints nothing unless the modification succeeded.
    EXPECT_EQ(stubs.Run(WifiLines::EnableHotspot("wlan0", "S", "password")).output, "");
}

TEST(WifiLinesTest, HotspotStatusReadsTheConnectionsValuesWhole)
{
    ShellStubs stubs;
    // The stubbed show output is field:value lines whose values hold colons themselves.
    stubs.tools["nmcli"].output = "connection.id:wlan0\n802-11-wireless.ssid:my:ssid\n802-11-wireless.mode:ap\n"
                                  "802-11-wireless-security.psk:k:e:y\n";
    const auto run = stubs.Run(WifiLines::HotspotStatus("wlan0"));
    // The shell line reorders the fields into mode, key and SSID, splitting each line only at its
    // first colon, so "k:e:y" and "my:ssid" stay whole.
    EXPECT_EQ(run.output, "ap\nk:e:y\nmy:ssid\n");
    const WifiHotspotStatus status = WifiListing::ParseHotspotStatus(run.output);
    EXPECT_TRUE(status.IsHotspot());
    EXPECT_EQ(status.key, "k:e:y");
    EXPECT_EQ(status.ssid, "my:ssid");

    // A connection without a key still gives three lines, so the SSID is not read as the key.
    stubs.tools["nmcli"].output = "802-11-wireless.mode:infrastructure\n802-11-wireless.ssid:Depot\n";
    // The missing key becomes an empty middle line, which keeps Depot in the SSID position.
    EXPECT_EQ(stubs.Run(WifiLines::HotspotStatus("wlan0")).output, "infrastructure\n\nDepot\n");
}

TEST(WifiSettingsTest, PassphraseComesFromTheSettingsWithTheShippedDefault)
{
    TempFolder folder;
    // With no Config.ini in the folder, the loader falls back to the built-in passphrase.
    EXPECT_EQ(LoadWifiSettings(folder / "Config.ini").hotspotPassphrase, "Kq4#pZ8ws");
    // CRLF line endings in the settings file must not end up in the value.
    std::ofstream(folder / "Config.ini") << "[Wifi]\r\nHotspotPassphrase=Site-Key-77\r\n";
    EXPECT_EQ(LoadWifiSettings(folder / "Config.ini").hotspotPassphrase, "Site-Key-77");
}

} // namespace
