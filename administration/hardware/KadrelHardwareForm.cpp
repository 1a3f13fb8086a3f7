/*
 * Turns the hardware box's JSON state into display texts and parses typed texts back into numbers.
 * DisplayOf reads the keys in a fixed order and stops at the first missing key, wrong type or
 * out-of-range number. It keeps the fields already filled, together with the error text.
 * ParseHardwareStatus only checks that the text is JSON.
 */
#include "administration/hardware/KadrelHardwareForm.h"

#include "foundation/JsonInt32.h"
#include "foundation/NumberText.h"

#include <stdexcept>

namespace {

struct ValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON integer, or a real with an integral value, within int32; anything else is a type error.
int32_t ReadInt32(const nlohmann::json& value)
{
    std::string problem;
    // Fails on reals with a fraction, such as 1.5, and on values beyond int32; the problem text
    // becomes the display error.
    if (const auto number = JsonInt32(value, JsonReal::IntegralOnly, problem))
        return *number;
    throw ValueError(problem);
}

std::array<std::string, 3> Delay(const nlohmann::json& delay)
{
    return { FormatInt(ReadInt32(delay.at("Hour"))), FormatInt(ReadInt32(delay.at("Minute"))),
        FormatInt(ReadInt32(delay.at("Second"))) };
}

KadrelHardwareDisplay::Port PortOf(const nlohmann::json& port)
{
    const std::string name = port.at("Name").get<std::string>();
    const int32_t volts = ReadInt32(port.at("V"));
    const int32_t milliamperes = ReadInt32(port.at("mA"));
    // The caption joins name, voltage and current: Name "P1", V 48 and mA 120 give "P1/POE - V:48
    // - mA:120".
    return { name, name + "/POE - V:" + FormatInt(volts) + " - mA:" + FormatInt(milliamperes) };
}

} // namespace

KadrelHardwareDisplay DisplayOf(const nlohmann::json& state)
{
    KadrelHardwareDisplay display;
    try {
        display.mcuVersion = state.at("MCU_Version").get<std::string>();
        // Input_Voltage must be a JSON number; FormatFixed2 shows two decimals, so 12.5 becomes
        // "12.50".
        display.inputVoltage = FormatFixed2(state.at("Input_Voltage").get<double>());
        display.ignStatus = state.at("IGN_Status").get<std::string>();
        display.ignDelayOff = Delay(state.at("IGN_Delay_OFF"));
        display.upsDelayOff = Delay(state.at("UPS_Delay_OFF"));
        // The list exists from here on, even when POE_Power is absent or not an array, so Display
        // then shows an empty tree.
        display.ports.emplace();
        if (state.contains("POE_Power")) {
            const nlohmann::json& ports = state.at("POE_Power");
            // POE_Power is read last, so returning here loses no other field.
            if (!ports.is_array()) {
                display.error = std::string("type must be array, but is ") + ports.type_name();
                return display;
            }
            // A bad port stops the loop, and the ports before it stay in the list.
            for (const nlohmann::json& port : ports)
                display.ports->push_back(PortOf(port));
        }
    } catch (const nlohmann::json::exception& error) {
        display.error = error.what();
    } catch (const ValueError& error) {
        display.error = error.what();
    }
    return display;
}

std::optional<nlohmann::json> ParseHardwareStatus(const std::string& text, std::string& error)
{
    try {
        // Any text that is not JSON is caught here, and the parser's message is returned through
        // error.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

std::array<int, 3> DelayValues(const std::array<std::string, 3>& texts)
{
    // The three texts are hour, minute and second, in that order.
    return { ParseLeadingInt(texts[0]), ParseLeadingInt(texts[1]), ParseLeadingInt(texts[2]) };
}
