/*
 * Checks the widget-free logic behind the hardware box and the serial-number dialogs.
 * ParseHardwareStatus turns JSON text into a parsed value, or into nothing with an error when the
 * syntax is bad. DisplayOf turns that value into the strings each widget shows, filling fields in
 * order: MCU version, voltage, ignition, delays, then ports. It stops at the first value of the
 * wrong type, leaving the later fields empty and setting error. DelayValues reads the delay edits
 * back into integers. SerialNumberOf and SerialNumberChanged turn a serial-number block into text
 * and compare two numbers.
 */
#include "administration/hardware/KadrelHardwareForm.h"
#include "administration/hardware/SerialNumberText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One row per step of the display: the state, how far it gets and whether it stops with an error.
TEST(KadrelHardwareFormTest, DisplayTable)
{
    // Input_Voltage 12.345 is shown rounded to two decimals as "12.35". Each port caption joins
    // Name, "/POE", the V value and the mA value.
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

    // For each state: whether the voltage and the UPS delays were filled, how many ports were
    // kept, and whether an error was set.
    struct Case {
        const char* name;
        const char* json;
        bool voltage; // filled
        bool delays;
        std::size_t ports; // entries when the list was reached
        bool stops;
    };
    // The rows show how far the display gets. "missing UPS" fills voltage and ignition, then stops
    // because UPS_Delay_OFF is required. "no ports" fills everything and sets no error, so
    // POE_Power may be absent. "second port broken" keeps the first port and stops at the second.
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
        // The parse result is dereferenced without a check, so every row's JSON must be
        // syntactically valid; only type errors are tested here.
        const KadrelHardwareDisplay display = DisplayOf(*ParseHardwareStatus(c.json, error));
        EXPECT_TRUE(display.mcuVersion.has_value()) << c.name;
        EXPECT_EQ(display.inputVoltage.has_value(), c.voltage) << c.name;
        EXPECT_EQ(display.upsDelayOff.has_value(), c.delays) << c.name;
        // A missing port list and an empty one both count as zero ports.
        EXPECT_EQ(display.ports ? display.ports->size() : 0u, c.ports) << c.name;
        EXPECT_EQ(!display.error.empty(), c.stops) << c.name;
    }
    // Truncated JSON: the parse itself fails and fills error, before DisplayOf is ever called.
    EXPECT_FALSE(ParseHardwareStatus("{\"MCU_Version\":", error).has_value());
    EXPECT_NE(error, "");
}

// The integers of the delays and the ports: an integer or an integral real within int32 is shown with "%d";
// any other value stops the display with an explanation.
TEST(KadrelHardwareFormTest, IntegerValuesTable)
{
    struct Case {
        const char* value;
        const char* shown; // nullptr: the display stops at it
    };
    // Boundaries: the int32 limits pass and one past either limit fails. "-0.0" prints "0", and
    // 2.147483647e9 is integral and in range, so it prints as the maximum. Fractions, booleans,
    // strings, null and arrays all fail.
    const Case cases[] = {
        { "7", "7" },
        { "2147483647", "2147483647" },
        { "-2147483648", "-2147483648" },
        { "5.0", "5" },
        { "-0.0", "0" },
        { "2.147483647e9", "2147483647" },
        { "2147483648", nullptr },
        { "-2147483649", nullptr },
        { "18446744073709551615", nullptr },
        { "1e30", nullptr },
        { "-1e30", nullptr },
        { "1e308", nullptr },
        { "2147483647.5", nullptr },
        { "1.5", nullptr },
        { "true", nullptr },
        { "\"1\"", nullptr },
        { "null", nullptr },
        { "[1]", nullptr },
    };
    // Valid fields before the delays, so DisplayOf reaches the value under test.
    const std::string head = R"({"MCU_Version":"1","Input_Voltage":1,"IGN_Status":"x",)";
    for (const Case& c : cases) {
        const std::string value = c.value;
        std::string error;
        // Each value is tried twice: once as the IGN Minute here, and once as a port's mA below.
        const KadrelHardwareDisplay delay = DisplayOf(*ParseHardwareStatus(head + R"("IGN_Delay_OFF":{"Hour":1,"Minute":)"
                + value + R"(,"Second":3},"UPS_Delay_OFF":{"Hour":1,"Minute":2,"Second":3}})",
            error));
        const KadrelHardwareDisplay port = DisplayOf(*ParseHardwareStatus(head
                + R"("IGN_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},"UPS_Delay_OFF":{"Hour":1,"Minute":2,"Second":3},
                "POE_Power":[{"Name":"P","V":48,"mA":)"
                + value + "}]}",
            error));
        if (c.shown != nullptr) {
            EXPECT_EQ(delay.error, "") << c.value;
            ASSERT_TRUE(delay.ignDelayOff.has_value()) << c.value;
            EXPECT_EQ((*delay.ignDelayOff)[1], c.shown) << c.value;
            EXPECT_EQ(port.error, "") << c.value;
            ASSERT_EQ(port.ports ? port.ports->size() : 0u, 1u) << c.value;
            EXPECT_EQ((*port.ports)[0].caption, std::string("P/POE - V:48 - mA:") + c.shown) << c.value;
        } else {
            EXPECT_NE(delay.error, "") << c.value;
            EXPECT_FALSE(delay.ignDelayOff.has_value()) << c.value;
            EXPECT_NE(port.error, "") << c.value;
            EXPECT_TRUE(port.ports.has_value() && port.ports->empty()) << c.value;
        }
    }
}

TEST(KadrelHardwareFormTest, DelayRowsReadTheLeadingNumberOfEachEdit)
{
    // Each edit is read for its leading integer: "12h" gives 12, " 7" gives 7 (leading space
    // skipped), and an empty edit gives 0.
    EXPECT_EQ(DelayValues({ "12h", " 7", "" }), (std::array<int, 3> { 12, 7, 0 }));
}

TEST(SerialNumberTextTest, BlockTextAndChangeIgnoringCase)
{
    // SerialNumberOf stops at the first zero byte, giving "AB12". A block with no zero byte yields
    // all 256 bytes.
    SerialNumberBlock block {};
    std::memcpy(block.data(), "AB12", 4);
    EXPECT_EQ(SerialNumberOf(block), "AB12");
    block.fill('x');
    EXPECT_EQ(SerialNumberOf(block).size(), 256u);

    // SerialNumberChanged ignores case but counts every character, so a trailing space counts as a
    // change, and so does going from empty to "A".
    EXPECT_FALSE(SerialNumberChanged("AB12", "ab12"));
    EXPECT_TRUE(SerialNumberChanged("AB12", "AB13"));
    EXPECT_TRUE(SerialNumberChanged("AB12", "AB12 "));
    EXPECT_TRUE(SerialNumberChanged("", "A"));
}

} // namespace
