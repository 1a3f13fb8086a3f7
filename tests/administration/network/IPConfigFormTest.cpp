/*
 * Checks the form that edits a wired adapter's static IPv4 settings inside a network manager built
 * from INI text. The fixture parses one four-adapter unit into a manager and binds the form to it,
 * so each Apply writes straight into that manager's adapter records, which the tests read back
 * through Eth0 or Adapters. A test selects an adapter before calling Fields or Apply. The tests
 * expect Apply to check the fields in the order address, netmask, gateway, preferred DNS,
 * alternate DNS, storing each good one and stopping at the first bad one.
 */
#include "administration/network/IPConfigForm.h"
#include "foundation/ZqvIniFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses the text and imports it; a failed import is reported as a test failure, but the manager
// is still returned so the test carries on.
ZqvNetworkManager Manager(const std::string& text)
{
    ZqvIniFile ini;
    ini.ParseFromMemory(text.data(), static_cast<int32_t>(text.size()));
    ZqvNetworkManager manager;
    EXPECT_TRUE(manager.ImportFromIni(ini));
    return manager;
}

// Four adapters: eth0 is static with one address, one gateway and a preferred DNS; wlan0 and tun0
// have the wifi and vpn types; eth1 has an unrecognised type, DHCP on and no address. Only eth0
// and eth1 are expected in the list, so the unrecognised type counts as wired.
const std::string kUnit = "[NetworkManager]\r\nHostname=u\r\nNumNetworkAdapter=4\r\n"
                          "[Adapter00]\r\nName=eth0\r\nAdapterType=ethernet\r\nDhcpEnabled=0\r\nNumIpAddress=1\r\n"
                          "Address00=192.168.1.20\r\nNetmask00=255.255.255.0\r\nNumGateway=1\r\n"
                          "Gateway00=192.168.1.1\r\nPreferredDNSServer=8.8.8.8\r\n"
                          "[Adapter01]\r\nName=wlan0\r\nAdapterType=wifi\r\n"
                          "[Adapter02]\r\nName=eth1\r\nAdapterType=whatever\r\nDhcpEnabled=1\r\n"
                          "[Adapter03]\r\nName=tun0\r\nAdapterType=vpn\r\n";

class IPConfigFormTest : public ::testing::Test {
protected:
    // Selects eth0 and returns what the form shows for it, the starting point most tests edit.
    IPConfigFields Shown()
    {
        EXPECT_TRUE(form.Select("eth0"));
        return form.Fields();
    }

    // Declared before form so it is built first; the form keeps working on this very object, which
    // is why the table test can reset it by assigning a fresh manager.
    ZqvNetworkManager manager = Manager(kUnit);
    IPConfigForm form { manager };
    // Index 0 is eth0, following the section order in kUnit.
    NetworkAdapterInfo& Eth0() { return manager.Adapters[0]; }
};

TEST_F(IPConfigFormTest, ListsWiredAdaptersAndShowsTheirFirstValues)
{
    EXPECT_EQ(form.AdapterNames(), (std::vector<std::string> { "eth0", "eth1" }));
    const IPConfigFields shown = Shown();
    // eth0's first address, netmask and gateway plus its preferred DNS; the alternate DNS is empty
    // and dhcp is false because DhcpEnabled=0.
    EXPECT_EQ(shown, (IPConfigFields { "192.168.1.20", "255.255.255.0", "192.168.1.1", "8.8.8.8", "", false }));
    ASSERT_TRUE(form.Select("eth1"));
    // eth1 has no address entries, so every text field is empty and dhcp follows its
    // DhcpEnabled=1.
    EXPECT_EQ(form.Fields(), (IPConfigFields { "", "", "", "", "", true }));
    // Selection matches the name exactly, so a different case finds nothing.
    EXPECT_FALSE(form.Select("ETH0"));
}

TEST_F(IPConfigFormTest, ApplyStoresChangedFieldsAndStopsAtTheFirstBadOne)
{
    struct Case {
        const char* name;
        IPConfigFields typed;
        std::string problem;
        IPConfigFields::Field field;
    };
    const IPConfigFields base = Shown();
    auto with = [&](auto change) {
        IPConfigFields fields = base;
        change(fields);
        return fields;
    };
    const Case cases[] = {
        { "network address", with([](auto& f) { f.address = "10.0.0.0"; }), "Invalid IP address.",
            IPConfigFields::Address },
        { "broadcast", with([](auto& f) { f.address = "10.0.0.255"; }), "Invalid IP address.",
            IPConfigFields::Address },
        { "leading zero", with([](auto& f) { f.address = "10.0.0.01"; }), "Invalid IP address.",
            IPConfigFields::Address },
        { "netmask", with([](auto& f) { f.netmask = "0.255.255.255"; }), "Invalid subnet.", IPConfigFields::Netmask },
        { "gateway", with([](auto& f) { f.gateway = "gw"; }), "Invalid gateway.", IPConfigFields::Gateway },
        { "gateway broadcast", with([](auto& f) { f.gateway = "255.255.255.255"; }), "Invalid gateway.",
            IPConfigFields::Gateway },
        { "dns1", with([](auto& f) { f.preferredDns = "8.8.8"; }), "Invalid primary DNS.",
            IPConfigFields::PreferredDns },
        { "dns2", with([](auto& f) { f.alternateDns = "x"; }), "Invalid secondary DNS.", IPConfigFields::AlternateDns },
    };
    for (const Case& c : cases) {
        // Fresh adapters for every case, so nothing one case stored can leak into the next; the
        // form is then selected again.
        manager = Manager(kUnit);
        ASSERT_TRUE(form.Select("eth0"));
        const IPConfigForm::Problem problem = form.Apply(c.typed);
        EXPECT_EQ(problem.text, c.problem) << c.name;
        EXPECT_EQ(problem.field, c.field) << c.name;
        // Only the bad field differs from base, so nothing new is stored and the form still shows
        // the original values.
        EXPECT_EQ(form.Fields(), base) << c.name;
        EXPECT_STREQ(Eth0().addresses[0].Address, "192.168.1.20") << c.name;
        EXPECT_EQ(Eth0().NumGateway, 1) << c.name;
    }
}

TEST_F(IPConfigFormTest, FieldsBeforeTheBadOneStayStoredAndLaterOnesAreHandledNextTime)
{
    IPConfigFields typed = Shown();
    typed.address = "192.168.1.30";
    typed.netmask = "bad";
    typed.gateway = "192.168.1.254";
    // The address comes before the netmask and is stored; the gateway after the bad netmask is
    // left untouched.
    const IPConfigForm::Problem problem = form.Apply(typed);
    EXPECT_EQ(problem.text, "Invalid subnet.");
    EXPECT_STREQ(Eth0().addresses[0].Address, "192.168.1.30");
    EXPECT_STREQ(Eth0().addresses[0].Netmask, "255.255.255.0");
    // The form re-reads the adapter, so it shows the stored netmask rather than the bad typed one.
    EXPECT_EQ(form.Fields().netmask, "255.255.255.0");
    EXPECT_STREQ(Eth0().Gateway[0], "192.168.1.1");

    // The same typed values applied again now get past the netmask, so the gateway is stored as
    // well.
    typed.netmask = "255.255.0.0";
    EXPECT_EQ(form.Apply(typed).text, "");
    EXPECT_STREQ(Eth0().addresses[0].Netmask, "255.255.0.0");
    EXPECT_STREQ(Eth0().Gateway[0], "192.168.1.254");
    EXPECT_EQ(Eth0().NumGateway, 1);
    EXPECT_EQ(Eth0().IsDefaultGateway, 1);
}

TEST_F(IPConfigFormTest, GatewayAndDnsCanBeClearedAndAGatewayTypedTwiceStaysOne)
{
    IPConfigFields typed = Shown();
    // Empty gateway and DNS are accepted and mean none: NumGateway drops to 0 and the DNS text
    // becomes empty.
    typed.gateway = "";
    typed.preferredDns = "";
    ASSERT_EQ(form.Apply(typed).text, "");
    EXPECT_EQ(Eth0().NumGateway, 0);
    EXPECT_STREQ(Eth0().PreferredDNS, "");

    typed.gateway = "192.168.1.2";
    ASSERT_EQ(form.Apply(typed).text, "");
    // A second gateway replaces the first rather than being added, so the count stays at 1.
    typed.gateway = "192.168.1.3";
    ASSERT_EQ(form.Apply(typed).text, "");
    EXPECT_EQ(Eth0().NumGateway, 1);
    EXPECT_STREQ(Eth0().Gateway[0], "192.168.1.3");
}

TEST_F(IPConfigFormTest, AnAdapterWithoutAddressGetsTheTypedOneAndGoesOutInTheText)
{
    ASSERT_TRUE(form.Select("eth1"));
    IPConfigFields typed = form.Fields();
    // With DHCP off the empty address is refused, and the refusal leaves DhcpEnabled at 1.
    typed.dhcp = false;
    EXPECT_EQ(form.Apply(typed).text, "Invalid IP address.");
    EXPECT_EQ(manager.Adapters[2].DhcpEnabled, 1);

    typed.address = "10.1.1.5";
    EXPECT_EQ(form.Apply(typed).text, "Invalid subnet.");
    // With a valid address and netmask the adapter gains its first address entry and DHCP is
    // switched off.
    typed.netmask = "255.0.0.0";
    ASSERT_EQ(form.Apply(typed).text, "");
    EXPECT_EQ(manager.Adapters[2].NumIpAddress, 1);
    EXPECT_EQ(manager.Adapters[2].DhcpEnabled, 0);

    // Text writes out the whole manager; keys missing from eth1's section come out with defaults:
    // Index 0, an all-zero MAC, and AdapterType=unknown in place of the unrecognised type.
    const std::string text = form.Text();
    EXPECT_NE(text.find("[Adapter02]\r\nName=eth1\r\nIndex=0\r\nAdapterType=unknown\r\nMAC=00:00:00:00:00:00\r\n"
                        "DhcpEnabled=0\r\nNumIpAddress=1\r\nAddress00=10.1.1.5\r\nNetmask00=255.0.0.0\r\n"),
        std::string::npos)
        << text;
}

} // namespace
