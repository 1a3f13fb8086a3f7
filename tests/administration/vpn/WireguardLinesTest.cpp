/*
 * Checks the helpers behind the WireGuard dialog: reading adapter addresses from the unit's
 * network text, taking a client number from its name, and building the shell lines. ShellStubs
 * runs each line with stub tools, recording the arguments each tool got and any files left behind,
 * so quoting is checked by running the line.
 */
#include "administration/vpn/WireguardLines.h"
#include "tests/administration/support/ShellStubs.h"

#include <gtest/gtest.h>

namespace {

// Builds one adapter section in the unit's INI form: the name, the address count, then address and
// netmask pairs keyed 00, 01 and so on.
std::string Adapter(int index, const std::string& name, const std::vector<std::string>& addresses)
{
    char section[16];
    // The longest header used, [Adapter16] with CR LF, takes 13 characters plus its null, within
    // the 16 given.
    std::snprintf(section, sizeof section, "[Adapter%02d]\r\n", index);
    std::string text
        = section + std::string("Name=") + name + "\r\nNumIpAddress=" + std::to_string(addresses.size()) + "\r\n";
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // The key is 0 followed by the index, which gives two digits only up to index 9; the tests
        // use at most two addresses.
        const std::string n = "0" + std::to_string(i);
        text += "Address" + n + "=" + addresses[i] + "\r\nNetmask" + n + "=255.255.255.0\r\n";
    }
    return text;
}

TEST(WireguardNetworkTest, AddressesAreTheFirstOfEveryAdapterButTheTunnel)
{
    const std::string text = "[NetworkManager]\r\nHostname=unit\r\nNumNetworkAdapter=4\r\n"
        + Adapter(0, "eth0", { "192.168.1.20", "192.168.1.21" }) + Adapter(1, "wg0", { "10.8.0.1" })
        + Adapter(2, "wlan0", { "10.0.0.5" }) + Adapter(3, "usb0", {});
    // Only the first address of each adapter counts. wg0 is skipped, and usb0, which has no
    // address, adds nothing.
    const auto read = WireguardNetwork::ReadAddresses(text);
    EXPECT_FALSE(read.error);
    ASSERT_EQ(read.addresses.size(), 2u);
    EXPECT_EQ(read.addresses[0].adapter, "eth0");
    EXPECT_EQ(read.addresses[0].address, "192.168.1.20");
    EXPECT_EQ(read.addresses[1].adapter, "wlan0");
    EXPECT_EQ(read.addresses[1].address, "10.0.0.5");

    // An adapter count the reader rejects makes the whole read fail with this text.
    const auto tooMany = WireguardNetwork::ReadAddresses("[NetworkManager]\r\nNumNetworkAdapter=999\r\n");
    EXPECT_EQ(tooMany.error, std::optional<std::string>("Error ImportFromIni"));
}

TEST(WireguardNetworkTest, AUnitWithSeventeenAdaptersListsThemAll)
{
    std::string text = "[NetworkManager]\r\nHostname=unit\r\nNumNetworkAdapter=17\r\n";
    // Seventeen adapters, 00 to 16, are all read, the last being br16.
    for (int i = 0; i < 17; ++i)
        text += Adapter(i, "br" + std::to_string(i), { "10.1." + std::to_string(i) + ".1" });
    const auto read = WireguardNetwork::ReadAddresses(text);
    EXPECT_FALSE(read.error);
    ASSERT_EQ(read.addresses.size(), 17u);
    EXPECT_EQ(read.addresses[16].adapter, "br16");
    EXPECT_EQ(read.addresses[16].address, "10.1.16.1");
}

TEST(WireguardNetworkTest, ClientNumberIsTheNamesLastDigit)
{
    // The digit at the end of the name is the number; a name without one gives nullopt, and so
    // does the empty name.
    EXPECT_EQ(WireguardNetwork::ClientNumber("client2"), 2);
    EXPECT_EQ(WireguardNetwork::ClientNumber("client3"), 3);
    EXPECT_EQ(WireguardNetwork::ClientNumber("client"), std::nullopt);
    EXPECT_EQ(WireguardNetwork::ClientNumber(""), std::nullopt);
}

TEST(WireguardLinesTest, LinesHandTheScriptSingleUnchangedArguments)
{
    ShellStubs stubs;
    // Each hostile value must reach the script as one unchanged argument and create no file.
    for (const std::string& value : kHostileValues) {
        SCOPED_TRACE(value);
        const auto enable = stubs.Run(WireguardLines::Enable(value, value));
        EXPECT_EQ(enable.calls, ShellStubs::Call("start-wireguard.sh", { value, value }));
        // The line prints the script's exit status: 0 by the stub's default, and 3 once it is set
        // below.
        EXPECT_EQ(enable.output, "0\n");
        EXPECT_TRUE(enable.strayFiles.empty());
    }
    EXPECT_EQ(
        stubs.Run(std::string(WireguardLines::kDisable)).calls, ShellStubs::Call("start-wireguard.sh", { "--clear" }));
    EXPECT_EQ(stubs.Run(WireguardLines::DeleteClient(2)).calls,
        ShellStubs::Call("start-wireguard.sh", { "--client-del", "2" }));
    stubs.tools["start-wireguard.sh"].status = 3;
    EXPECT_EQ(stubs.Run(WireguardLines::Enable("eth0", "192.168.1.20")).output, "3\n");
    EXPECT_EQ(stubs.Run(std::string(WireguardLines::kDisable)).output, "3\n");
}

TEST(WireguardLinesTest, ClientFileIsOneQuotedPath)
{
    // cat runs for real: the path reaches it as one word, so a hostile name names a missing file only.
    ShellStubs stubs;
    const auto run = stubs.Run(WireguardLines::ShowClient("c'; touch x #"));
    EXPECT_TRUE(run.strayFiles.empty());
    // The path is single-quoted as a whole.
    EXPECT_EQ(WireguardLines::ShowClient("client1"), "cat '/opt/wg_store/client1/client1.conf'");
}

TEST(WireguardLinesTest, ProbePrintsWhetherTheConfigurationExists)
{
    ShellStubs stubs;
    // Prints 0 when /etc/wireguard/wg0.conf exists and 1 when it doesn't, so the expected value
    // depends on the machine running the test.
    EXPECT_EQ(stubs.Run(std::string(WireguardLines::kProbe)).output,
        std::filesystem::exists("/etc/wireguard/wg0.conf") ? "0\n" : "1\n");
}

} // namespace
