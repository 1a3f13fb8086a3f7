/*
 * Tests the camera IP form logic without widgets. The form turns the board's record into the text
 * fields shown, decides how Check IP treats an address, and from the typed fields builds either
 * the record to send or a problem to report. Record makes a record with fixed addresses and the
 * given mode text. Build returns one of three outcomes: Close when nothing needs sending, Send
 * with the new record, or Problem with the message to show.
 */
#include "administration/network/IPConfigCameraForm.h"
#include "administration/network/AddressRules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

tagIP_STRUCT Record(const char* mode)
{
    tagIP_STRUCT record {};
    std::strcpy(record.sHostName, "cam");
    std::strcpy(record.sMode, mode);
    record.uIPAddress = *ParseIpv4("192.168.1.50");
    record.uSubnetMask = *ParseIpv4("255.255.255.0");
    record.uDefaultGateway = *ParseIpv4("192.168.1.1");
    record.uDNSServer = *ParseIpv4("8.8.8.8");
    return record;
}

TEST(IPConfigCameraFormTest, ShowsTheBoardsRecordAndItsMode)
{
    const IPConfigCameraForm form(Record("static"));
    // Mode text is matched without regard to case: "static" is not DHCP and "dhcp" is.
    EXPECT_FALSE(form.BoardUsesDhcp());
    const CameraIPFields fields = form.Fields();
    EXPECT_EQ(fields.hostname, "cam");
    EXPECT_EQ(fields.address, "192.168.1.50");
    EXPECT_EQ(fields.dns, "8.8.8.8");
    EXPECT_TRUE(IPConfigCameraForm(Record("dhcp")).BoardUsesDhcp());
}

TEST(IPConfigCameraFormTest, CheckIpRule)
{
    const IPConfigCameraForm form(Record("Static"));
    using C = IPConfigCameraForm::Check;
    // The board's own address needs no ping; any other accepted address gets one.
    EXPECT_EQ(form.CheckAddress("192.168.1.50"), C::Current);
    EXPECT_EQ(form.CheckAddress("192.168.1.51"), C::Ping);
    EXPECT_EQ(form.CheckAddress("10.0.0.0"), C::Ping);
    // A first or last octet of 0 or 255, too few octets, an empty text or a leading zero are all
    // rejected before any ping.
    for (const char* text : { "0.0.0.0", "255.1.1.1", "1.1.1.255", "1.1.1", "", "192.168.1.050" })
        EXPECT_EQ(form.CheckAddress(text), C::Invalid) << text;
    EXPECT_EQ(form.AddressProblem("10.0.0.0"), "Invalid IP address");
    EXPECT_FALSE(form.NeedsPing("192.168.1.50"));
    EXPECT_TRUE(form.NeedsPing("192.168.1.51"));
}

TEST(IPConfigCameraFormTest, DhcpSendsAllOnesUnlessTheBoardAlreadyUsesIt)
{
    CameraIPFields typed = IPConfigCameraForm(Record("Static")).Fields();
    // Only the mode flag differs from the shown fields.
    typed.dhcp = true;
    const IPConfigCameraForm::Outcome outcome = IPConfigCameraForm(Record("Static")).Build(typed);
    ASSERT_EQ(outcome.kind, IPConfigCameraForm::Outcome::Send);
    EXPECT_STREQ(outcome.record.sMode, "DHCP");
    // DHCP sends "-1" as the host name and all ones in every address field, whatever was typed.
    EXPECT_STREQ(outcome.record.sHostName, "-1");
    EXPECT_EQ(outcome.record.uIPAddress, 0xFFFFFFFFu);
    EXPECT_EQ(outcome.record.uSubnetMask, 0xFFFFFFFFu);
    EXPECT_EQ(outcome.record.uDefaultGateway, 0xFFFFFFFFu);
    EXPECT_EQ(outcome.record.uDNSServer, 0xFFFFFFFFu);

    // A board already on DHCP has nothing to change, so the form just closes.
    EXPECT_EQ(IPConfigCameraForm(Record("DHCP")).Build(typed).kind, IPConfigCameraForm::Outcome::Close);
}

TEST(IPConfigCameraFormTest, StaticRecordsAreCheckedBeforeTheyAreSent)
{
    const IPConfigCameraForm form(Record("Static"));
    const CameraIPFields shown = form.Fields();
    struct Case {
        const char* name;
        void (*change)(CameraIPFields&);
        IPConfigCameraForm::Outcome::Kind kind;
        const char* problem;
    };
    const Case cases[] = {
        { "unchanged", [](CameraIPFields&) {}, IPConfigCameraForm::Outcome::Close, "" },
        { "new address", [](CameraIPFields& f) { f.address = "192.168.1.60"; }, IPConfigCameraForm::Outcome::Send, "" },
        { "bad address", [](CameraIPFields& f) { f.address = "192.168.1.0"; }, IPConfigCameraForm::Outcome::Problem,
            "Invalid IP address" },
        { "bad mask", [](CameraIPFields& f) { f.netmask = "0.255.255.0"; }, IPConfigCameraForm::Outcome::Problem,
            "Invalid subnet mask" },
        { "mask text", [](CameraIPFields& f) { f.netmask = "mask"; }, IPConfigCameraForm::Outcome::Problem,
            "Invalid subnet mask" },
        { "gateway text", [](CameraIPFields& f) { f.gateway = "gw"; }, IPConfigCameraForm::Outcome::Problem,
            "Invalid gateway" },
        { "dns text", [](CameraIPFields& f) { f.dns = "8.8.8"; }, IPConfigCameraForm::Outcome::Problem,
            "Invalid DNS server" },
        { "other subnet", [](CameraIPFields& f) { f.gateway = "192.168.2.1"; }, IPConfigCameraForm::Outcome::Problem,
            "Incorrect IP and Gateway" },
        { "long host name", [](CameraIPFields& f) { f.hostname = std::string(64, 'h'); },
            IPConfigCameraForm::Outcome::Problem, "Invalid host name" },
    };
    for (const Case& c : cases) {
        CameraIPFields typed = shown;
        c.change(typed);
        const IPConfigCameraForm::Outcome outcome = form.Build(typed);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.problem, c.problem) << c.name;
    }
}

TEST(IPConfigCameraFormTest, EmptyGatewayBecomesTheAddressAndEmptyDnsNone)
{
    const IPConfigCameraForm form(Record("Static"));
    CameraIPFields typed = form.Fields();
    typed.address = "192.168.1.70";
    // An empty gateway becomes the address itself, and an empty DNS is sent as 0.
    typed.gateway = "";
    typed.dns = "";
    const IPConfigCameraForm::Outcome outcome = form.Build(typed);
    ASSERT_EQ(outcome.kind, IPConfigCameraForm::Outcome::Send);
    EXPECT_STREQ(outcome.record.sMode, "Static");
    EXPECT_EQ(outcome.record.uDefaultGateway, *ParseIpv4("192.168.1.70"));
    EXPECT_EQ(outcome.record.uDNSServer, 0u);
}

} // namespace
