#include "administration/hardware/KadrelHardwareForm.h"
#include "administration/hardware/SerialNumberText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row per step of the display: the state, how far it gets and whether it stops with an error.
TEST(KadrelHardwareFormTest, DisplayTable)
{
    const std::string full = R"({"MCU_Version":"2.1","Input_Voltage":12.345,"IGN_Status":"ON",
        "IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},"UPS_Delay_OFF":{"Hour":0,"Minute":10,"Second":59},
        "POE_Power":[{"Name":"POE1","V":48,"mA":250},{"Name":"CAM","V":0,"mA":0}]})";
    std::string error;
    const KadrelHardwareDisplay shown = DisplayOf(*ParseHardwareStatus(full, error));
    EXPECT_EQ(shown.error, "");
    EXPECT_EQ(shown.mcuVersion, "2.1");
    EXPECT_EQ(shown.inputVoltage, "12.35");
    EXPECT_EQ(shown.ignStatus, "ON");
    EXPECT_EQ(shown.ignDelayOff, (std::array<std::string, 3> { "1", "2", "3" }));
    EXPECT_EQ(shown.upsDelayOff, (std::array<std::string, 3> { "0", "10", "59" }));
    ASSERT_TRUE(shown.ports.has_value());
    ASSERT_EQ(shown.ports->size(), 2u);
    EXPECT_EQ((*shown.ports)[0].caption, "POE1/POE - V:48 - mA:250");
    EXPECT_EQ((*shown.ports)[1].name, "CAM");

    struct Case {
        const char* name;
        const char* json;
        bool voltage; // filled
        bool delays;
        std::size_t ports; // entries when the list was reached
        bool stops;
    };
    const Case cases[] = {
        { "voltage as text", R"({"MCU_Version":"1","Input_Voltage":"12"})", false, false, 0, true },
        { "missing UPS", R"({"MCU_Version":"1","Input_Voltage":1,"IGN_Status":"x",
            "IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3}})",
            true, false, 0, true },
        { "no ports", R"({"MCU_Version":"1","Input_Voltage":1,"IGN_Status":"x",
            "IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},"UPS_Delay_OFF":{"Hour":1,"Minute":2,"Second":3}})",
            true, true, 0, false },
        { "ports not an array", R"({"MCU_Version":"1","Input_Voltage":1,"IGN_Status":"x",
            "IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},"UPS_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},
            "POE_Power":{"Name":"a"}})",
            true, true, 0, true },
        { "second port broken", R"({"MCU_Version":"1","Input_Voltage":1,"IGN_Status":"x",
            "IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},"UPS_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},
            "POE_Power":[{"Name":"a","V":1,"mA":2},{"Name":"b","V":"1"}]})",
            true, true, 1, true },
    };
    for (const Case& c : cases) {
        const KadrelHardwareDisplay display = DisplayOf(*ParseHardwareStatus(c.json, error));
        EXPECT_TRUE(display.mcuVersion.has_value()) << c.name;
        EXPECT_EQ(display.inputVoltage.has_value(), c.voltage) << c.name;
        EXPECT_EQ(display.upsDelayOff.has_value(), c.delays) << c.name;
        EXPECT_EQ(display.ports ? display.ports->size() : 0u, c.ports) << c.name;
        EXPECT_EQ(!display.error.empty(), c.stops) << c.name;
    }
    EXPECT_FALSE(ParseHardwareStatus("{\"MCU_Version\":", error).has_value());
    EXPECT_NE(error, "");
}

TEST(KadrelHardwareFormTest, DelayRowsReadTheLeadingNumberOfEachEdit)
{
    EXPECT_EQ(DelayValues({ "12h", " 7", "" }), (std::array<int, 3> { 12, 7, 0 }));
}

TEST(SerialNumberTextTest, BlockTextAndChangeIgnoringCase)
{
    SerialNumberBlock block {};
    std::memcpy(block.data(), "AB12", 4);
    EXPECT_EQ(SerialNumberOf(block), "AB12");
    block.fill('x');
    EXPECT_EQ(SerialNumberOf(block).size(), 256u);

    EXPECT_FALSE(SerialNumberChanged("AB12", "ab12"));
    EXPECT_TRUE(SerialNumberChanged("AB12", "AB13"));
    EXPECT_TRUE(SerialNumberChanged("AB12", "AB12 "));
    EXPECT_TRUE(SerialNumberChanged("", "A"));
}

} // namespace
