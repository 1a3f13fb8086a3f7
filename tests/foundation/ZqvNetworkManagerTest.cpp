/*
 * Tests ZqvNetworkManager's conversion between adapter records and INI text: reading each field,
 * writing keys in a fixed order so text round-trips byte for byte, and the caps, truncation, MAC
 * parsing and type-name mapping applied on the way. Small helpers chain the steps: text is parsed
 * into a ZqvIniFile, the INI is imported into a manager, the manager is exported back to an INI,
 * and that INI is written out through a ZqvMemFile. Each test composes these helpers freely. They
 * report failures through EXPECT rather than ASSERT, so they still return a value.
 */
#include "foundation/ZqvNetworkManager.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvMemFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

ZqvIniFile Parsed(const std::string& text)
{
    ZqvIniFile ini;
    ini.ParseFromMemory(text.data(), static_cast<int32_t>(text.size()));
    return ini;
}

// Produces the exact text the tests compare, CRLF line ends included.
std::string Written(const ZqvIniFile& ini)
{
    ZqvMemFile out;
    EXPECT_TRUE(ini.WriteToMemFile(out));
    return std::string(out.Data(), static_cast<std::size_t>(out.Length()));
}

// Expects the import to succeed; tests that expect a refusal call ImportFromIni directly.
ZqvNetworkManager Imported(const std::string& text)
{
    ZqvNetworkManager manager;
    EXPECT_TRUE(manager.ImportFromIni(Parsed(text)));
    return manager;
}

std::string Exported(const ZqvNetworkManager& manager)
{
    ZqvIniFile ini;
    EXPECT_TRUE(manager.ExportToIni(ini));
    return Written(ini);
}

// A unit with a wired adapter (two addresses, one gateway, both DNS servers) and a Wi-Fi adapter using DHCP,
// with the keys in the order of the record's INI form.
const std::string kTwoAdapters = "[NetworkManager]\r\n"
                                 "Hostname=unit-07\r\n"
                                 "NumNetworkAdapter=2\r\n"
                                 "[Adapter00]\r\n"
                                 "Name=eth0\r\n"
                                 "Index=2\r\n"
                                 "AdapterType=ethernet\r\n"
                                 "MAC=B8:27:EB:0A:1C:FF\r\n"
                                 "DhcpEnabled=0\r\n"
                                 "NumIpAddress=2\r\n"
                                 "Address00=192.168.1.20\r\n"
                                 "Netmask00=255.255.255.0\r\n"
                                 "Address01=10.1.2.3\r\n"
                                 "Netmask01=255.0.0.0\r\n"
                                 "NumGateway=1\r\n"
                                 "iIsDefaultGateway=1\r\n"
                                 "Gateway00=192.168.1.1\r\n"
                                 "PreferredDNSServer=8.8.8.8\r\n"
                                 "AlternateDNSServer=8.8.4.4\r\n"
                                 "[Adapter01]\r\n"
                                 "Name=wlan0\r\n"
                                 "Index=3\r\n"
                                 "AdapterType=wifi\r\n"
                                 "MAC=00:0A:00:00:00:01\r\n"
                                 "DhcpEnabled=1\r\n"
                                 "NumIpAddress=0\r\n"
                                 "NumGateway=0\r\n"
                                 "iIsDefaultGateway=0\r\n";

// The MAC text becomes six raw bytes with MacLength 6, and the type text becomes the matching
// NetworkAdapterInfo constant.
TEST(ZqvNetworkManagerTest, ImportsEveryFieldOfTheTable)
{
    ZqvNetworkManager manager = Imported(kTwoAdapters);
    EXPECT_STREQ(manager.Hostname, "unit-07");
    ASSERT_EQ(manager.Adapters.size(), 2u);

    const NetworkAdapterInfo& wired = manager.Adapters[0];
    EXPECT_STREQ(wired.Name, "eth0");
    EXPECT_EQ(wired.Index, 2);
    EXPECT_EQ(wired.AdapterType, NetworkAdapterInfo::TypeEthernet);
    EXPECT_EQ(wired.MacLength, 6);
    const uint8_t mac[6] = { 0xB8, 0x27, 0xEB, 0x0A, 0x1C, 0xFF };
    EXPECT_EQ(std::memcmp(wired.MAC, mac, 6), 0);
    EXPECT_EQ(wired.DhcpEnabled, 0);
    ASSERT_EQ(wired.NumIpAddress, 2);
    // Checking index 1 shows the second pair lands in its own slot rather than over the first.
    EXPECT_STREQ(wired.addresses[1].Address, "10.1.2.3");
    EXPECT_STREQ(wired.addresses[1].Netmask, "255.0.0.0");
    ASSERT_EQ(wired.NumGateway, 1);
    EXPECT_STREQ(wired.Gateway[0], "192.168.1.1");
    EXPECT_EQ(wired.IsDefaultGateway, 1);
    EXPECT_STREQ(wired.PreferredDNS, "8.8.8.8");
    EXPECT_STREQ(wired.AlternateDNS, "8.8.4.4");

    EXPECT_EQ(manager.Adapters[1].AdapterType, NetworkAdapterInfo::TypeWifi);
    EXPECT_EQ(manager.Adapters[1].DhcpEnabled, 1);
    EXPECT_EQ(manager.Adapters[1].MAC[1], 0x0A);
}

// Export must reproduce the source text exactly, so key order, section names, number formats and
// CRLF endings all matter. The second check shows that a further import and export changes
// nothing.
TEST(ZqvNetworkManagerTest, ExportWritesTheTableOrderAndImportExportImportIsStable)
{
    const ZqvNetworkManager manager = Imported(kTwoAdapters);
    EXPECT_EQ(Exported(manager), kTwoAdapters);
    EXPECT_EQ(Exported(Imported(Exported(manager))), kTwoAdapters);
}

TEST(ZqvNetworkManagerTest, ExportReplacesKeysOfTheSameNamesAndKeepsOthers)
{
    ZqvIniFile ini = Parsed("[NetworkManager]\r\nNumNetworkAdapter=5\r\nOther=x\r\n");
    ZqvNetworkManager manager;
    std::strcpy(manager.Hostname, "h");
    ASSERT_TRUE(manager.ExportToIni(ini));
    // NumNetworkAdapter keeps its place and takes the new count 0, while the unrelated Other key
    // survives. Hostname is appended at the section's end, and with no adapters no Adapter section
    // is written.
    EXPECT_EQ(Written(ini), "[NetworkManager]\r\nNumNetworkAdapter=0\r\nOther=x\r\nHostname=h\r\n");
}

TEST(ZqvNetworkManagerTest, DeclaredAdapterWithoutSectionReadsAsZeros)
{
    const ZqvNetworkManager manager = Imported("[NetworkManager]\r\nNumNetworkAdapter=2\r\n"
                                               "[Adapter00]\r\nName=eth0\r\nAdapterType=ethernet\r\n");
    ASSERT_EQ(manager.Adapters.size(), 2u);
    NetworkAdapterInfo zero {};
    zero.MacLength = 6;
    // The second adapter is declared but has no section, so every byte of its record must be zero
    // except MacLength, which is 6 even without a MAC key.
    EXPECT_EQ(std::memcmp(&manager.Adapters[1], &zero, sizeof zero), 0);
}

TEST(ZqvNetworkManagerTest, SeventeenAdaptersAreReadAndWrittenBackWhole)
{
    // Bridges, VLANs, a tunnel, Wi-Fi and a modem beside the wired ports.
    std::string text = "[NetworkManager]\r\nHostname=unit\r\nNumNetworkAdapter=17\r\n";
    for (int i = 0; i < 17; ++i) {
        // Pads to two digits: 7 gives Adapter07 and 16 gives Adapter16.
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        text += "[Adapter" + number + "]\r\nName=if" + number + "\r\nNumIpAddress=1\r\nAddress00=10.0.0."
            + std::to_string(i) + "\r\nNetmask00=255.255.255.0\r\n";
    }
    const ZqvNetworkManager manager = Imported(text);
    ASSERT_EQ(manager.Adapters.size(), 17u);
    EXPECT_STREQ(manager.Adapters[16].Name, "if16");
    EXPECT_STREQ(manager.Adapters[16].addresses[0].Address, "10.0.0.16");

    const ZqvNetworkManager back = Imported(Exported(manager));
    ASSERT_EQ(back.Adapters.size(), 17u);
    EXPECT_STREQ(back.Adapters[16].Name, "if16");
    // Comparing two exports checks every field of the reimported copy, not just the adapter count.
    EXPECT_EQ(Exported(back), Exported(manager));
}

TEST(ZqvNetworkManagerTest, AdapterCountOverTheCapIsRefusedAndNegativeReadsAsNone)
{
    ZqvNetworkManager manager;
    // 100 adapters is the largest count accepted.
    EXPECT_TRUE(manager.ImportFromIni(Parsed("[NetworkManager]\r\nNumNetworkAdapter=100\r\n")));
    EXPECT_EQ(manager.Adapters.size(), 100u);

    ZqvNetworkManager over;
    // 101 is refused, and a refused import leaves the manager empty, Hostname included, even
    // though Hostname comes before the count in the text. A count too large for 32 bits is refused
    // too.
    EXPECT_FALSE(over.ImportFromIni(Parsed("[NetworkManager]\r\nHostname=x\r\nNumNetworkAdapter=101\r\n")));
    EXPECT_TRUE(over.Adapters.empty());
    EXPECT_STREQ(over.Hostname, "");
    EXPECT_FALSE(over.ImportFromIni(Parsed("[NetworkManager]\r\nNumNetworkAdapter=99999999999999\r\n")));

    ZqvNetworkManager negative;
    // A negative count is read as no adapters, and the import still succeeds.
    EXPECT_TRUE(negative.ImportFromIni(Parsed("[NetworkManager]\r\nNumNetworkAdapter=-3\r\n")));
    EXPECT_TRUE(negative.Adapters.empty());
}

TEST(ZqvNetworkManagerTest, MacIsReadInAnyCaseWithBlanksAndWrittenUpperCase)
{
    struct Case {
        const char* value;
        uint8_t mac[6];
    };
    // Each part is one or two hex digits of either case, and blanks around the value are ignored.
    // Reading stops at the first part that is not hex or is not followed by a colon, leaving later
    // bytes 0. So a dash separator, or six digits run together, keeps only the first byte.
    const Case cases[] = {
        { "  aa:Bb:0c:D0:e1:ff \t", { 0xAA, 0xBB, 0x0C, 0xD0, 0xE1, 0xFF } },
        { "1:2:3:4:5:6", { 1, 2, 3, 4, 5, 6 } },
        { "aa:bb:zz:dd:ee:ff", { 0xAA, 0xBB, 0, 0, 0, 0 } },
        { "aa-bb-cc-dd-ee-ff", { 0xAA, 0, 0, 0, 0, 0 } },
        { "abcdef:12", { 0xAB, 0, 0, 0, 0, 0 } },
        { "", { 0, 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        const ZqvNetworkManager manager = Imported(std::string("[NetworkManager]\r\nNumNetworkAdapter=1\r\n"
                                                               "[Adapter00]\r\nMAC=")
            + c.value + "\r\n");
        ASSERT_EQ(manager.Adapters.size(), 1u);
        EXPECT_EQ(std::memcmp(manager.Adapters[0].MAC, c.mac, 6), 0) << c.value;
    }
    // Export writes each byte as two upper-case digits, with a leading zero where needed.
    EXPECT_NE(Exported(Imported("[NetworkManager]\r\nNumNetworkAdapter=1\r\n[Adapter00]\r\nMAC=ab:cd:ef:0a:0b:0c\r\n"))
                  .find("MAC=AB:CD:EF:0A:0B:0C\r\n"),
        std::string::npos);
}

TEST(ZqvNetworkManagerTest, AdapterTypeTextsBothWays)
{
    struct Case {
        const char* text;
        int32_t type;
        const char* written;
    };
    // Names are matched regardless of case and written in lower case. Any other name, empty
    // included, maps to 0 and is written as unknown, as are numbers outside 1 to 5.
    const Case cases[] = {
        { "ethernet", 1, "ethernet" },
        { "WiFi", 2, "wifi" },
        { "GSM", 3, "gsm" },
        { "bridge", 4, "bridge" },
        { "Vpn", 5, "vpn" },
        { "loopback", 0, "unknown" },
        { "", 0, "unknown" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdapterTypeFromText(c.text), c.type) << c.text;
        EXPECT_STREQ(AdapterTypeText(AdapterTypeFromText(c.text)), c.written) << c.text;
    }
    EXPECT_STREQ(AdapterTypeText(6), "unknown");
    EXPECT_STREQ(AdapterTypeText(-1), "unknown");
}

TEST(ZqvNetworkManagerTest, AddressPairsAndGatewaysAreCappedAndIncompletePairsDropped)
{
    std::string text = "[NetworkManager]\r\nNumNetworkAdapter=1\r\n[Adapter00]\r\nNumIpAddress=40\r\nNumGateway=40\r\n";
    for (int k = 0; k < 40; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        text += "Address" + n + "=10.0.0." + std::to_string(k + 1) + "\r\n";
        text += "Netmask" + n + "=255.0.0.0\r\nGateway" + n + "=10.0.1." + std::to_string(k + 1) + "\r\n";
    }
    // 40 entries are declared and given, but both lists stop at 32, so the last one kept is index
    // 31.
    const NetworkAdapterInfo capped = Imported(text).Adapters.at(0);
    EXPECT_EQ(capped.NumIpAddress, 32);
    EXPECT_STREQ(capped.addresses[31].Address, "10.0.0.32");
    EXPECT_EQ(capped.NumGateway, 32);
    EXPECT_STREQ(capped.Gateway[31], "10.0.1.32");

    // A pair is kept only when both its Address and Netmask keys exist. Pair 00 lacks a netmask
    // and pair 01 lacks an address, so only pair 02 survives; it is packed into slot 0 and the
    // count becomes 1. Gateways pack the same way: Gateway01, given alone, becomes Gateway[0].
    const NetworkAdapterInfo holes = Imported("[NetworkManager]\r\nNumNetworkAdapter=1\r\n[Adapter00]\r\n"
                                              "NumIpAddress=3\r\nAddress00=10.0.0.1\r\nNetmask01=255.0.0.0\r\n"
                                              "Address02=10.0.0.3\r\nNetmask02=255.255.0.0\r\n"
                                              "NumGateway=2\r\nGateway01=10.0.0.254\r\n")
                                         .Adapters.at(0);
    ASSERT_EQ(holes.NumIpAddress, 1);
    EXPECT_STREQ(holes.addresses[0].Address, "10.0.0.3");
    EXPECT_STREQ(holes.addresses[0].Netmask, "255.255.0.0");
    // The slot after the packed pair stays empty.
    EXPECT_STREQ(holes.addresses[1].Address, "");
    ASSERT_EQ(holes.NumGateway, 1);
    EXPECT_STREQ(holes.Gateway[0], "10.0.0.254");
}

TEST(ZqvNetworkManagerTest, LongTextsAreCutToTheirFieldsAndShortDnsIsNotWritten)
{
    const std::string longText(300, 'n');
    const ZqvNetworkManager manager = Imported("[NetworkManager]\r\nHostname=" + longText
        + "\r\nNumNetworkAdapter=1\r\n[Adapter00]\r\nName=" + longText + "\r\nNumIpAddress=1\r\nAddress00=" + longText
        + "\r\nNetmask00=" + longText + "\r\nNumGateway=1\r\nGateway00=" + longText
        + "\r\nPreferredDNSServer=x\r\nAlternateDNSServer=" + longText + "\r\n");
    const NetworkAdapterInfo& adapter = manager.Adapters.at(0);
    // Texts longer than their fields are cut: hostname and name to 255 characters, address and
    // netmask to 31, gateway and DNS servers to 63.
    EXPECT_EQ(std::strlen(manager.Hostname), 255u);
    EXPECT_EQ(std::strlen(adapter.Name), 255u);
    EXPECT_EQ(std::strlen(adapter.addresses[0].Address), 31u);
    EXPECT_EQ(std::strlen(adapter.addresses[0].Netmask), 31u);
    EXPECT_EQ(std::strlen(adapter.Gateway[0]), 63u);
    EXPECT_STREQ(adapter.PreferredDNS, "x");
    EXPECT_EQ(std::strlen(adapter.AlternateDNS), 63u);

    // The one-character PreferredDNS, kept on import, is left out of the export entirely. The cut
    // AlternateDNS is written at its full 63 characters.
    const std::string exported = Exported(manager);
    EXPECT_EQ(exported.find("PreferredDNSServer"), std::string::npos);
    EXPECT_NE(exported.find("AlternateDNSServer=" + std::string(63, 'n') + "\r\n"), std::string::npos);
}

TEST(ZqvNetworkManagerTest, FindsAdaptersByExactName)
{
    ZqvNetworkManager manager = Imported(kTwoAdapters);
    // Matching is exact and case-sensitive: a different case or a prefix finds nothing, and a null
    // name returns null. A hit is a pointer into Adapters itself.
    EXPECT_EQ(manager.FindAdapterByName("wlan0"), &manager.Adapters[1]);
    EXPECT_EQ(manager.FindAdapterByName("ETH0"), nullptr);
    EXPECT_EQ(manager.FindAdapterByName("eth"), nullptr);
    EXPECT_EQ(manager.FindAdapterByName(nullptr), nullptr);
}

} // namespace
