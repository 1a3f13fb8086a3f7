/*
 * Holds the two fixed sensor register tables, each built once, on first use, into a function-local
 * static that lives for the rest of the program. ForSourceType chooses the Q7T table for
 * kQ7TSourceType and the standard table for every other type. In both tables the help text starts
 * with the register name, so a viewer can show the name as the first line.
 */
#include "settings/cameraswitching/SensorRegisterTable.h"

namespace {

// A shared tail that is appended to the help of three gain registers. Its two leading CR LF pairs
// leave a blank line between it and the text before it.
constexpr const char* kGainExample = "\r\n\r\nValue of this register will divide to 65563\r\n"
                                     "to create a fraction number as the gain value.\r\n"
                                     "Example:\r\n"
                                     "input 655 => gain_value=655/65563=0.01\r\n"
                                     "input 65563 => gain_value=65563/65563=1.0\r\n"
                                     "input 98344 => gain_value=98344/65563=1.5";

// Each help string here begins with "\r\n", so joining it to the name makes the name the first
// line. ROTATION's help becomes "ROTATION\r\nValid values: 0, 90, 180, 270.".
SensorRegisterTable MakeStandard()
{
    SensorRegisterTable table;
    // help is a std::string, so entries can be built by concatenating with kGainExample. name can
    // stay a plain pointer because it is copied into the maps.
    const struct {
        int32_t id;
        const char* name;
        std::string help;
    } entries[] = {
        { 0x10002, "ROTATION", "\r\nValid values: 0, 90, 180, 270." },
        { 0x10005, "AWB_MODE",
            "\r\nOFF=0\r\nAUTO=1\r\nSUNLIGHT=2\r\nCLOUDY=3\r\nSHADE=4\r\nTUNGSTEN=5\r\nFLUORESCENT=6\r\n"
            "INCANDESCENT=7\r\nFLASH=8\r\nHORIZON=9" },
        { 0x1000D, "EXPOSURE_COMPENSATION", "\r\nRange: from -10 to 10." },
        { 0x1000F, "MIRROR", "\r\nOFF=0\r\nVERTICAL=1\r\nHORIZONTAL=2\r\nBOTH=3" },
        { 0x10012, "EXPOSURE_MODE",
            "\r\nOFF=0.\r\nAUTO=1\r\nNIGHT=2\r\nNIGHTPREVIEW=3\r\nBACKLIGHT=4\r\nSPOTLIGHT=5\r\nSPORTS=6\r\nSNOW=7\r\n"
            "BEACH=8\r\nVERYLONG=9\r\nFIXEDFPS=10\r\nANTISHAKE=11\r\nFIREWORKS=12" },
        { 0x10013, "EXPOSURE_METERING_MODE", "\r\nAVERAGE=0\r\nSPOT=1\r\nBACKLIT=2\r\nMATRIX=3" },
        { 0x1001D, "VIDEO_STABILISATION", "\r\nEnable=1. Disable=0." },
        { 0x1002A, "DYNAMIC_RANGE_COMPRESSION", "\r\nOFF=0\r\nLOW=1\r\nMEDIUM=2\r\nHIGH=3" },
        { 0x1002C, "SHARPNESS", "\r\nRange: from -100 to 100." },
        { 0x1002D, "CONTRAST", "\r\nRange: from -100 to 100." },
        { 0x1002E, "BRIGHTNESS", "\r\nRange: from 0 to 100." },
        { 0x1002F, "SATURATION", "\r\nRange: from -100 to 100." },
        { 0x10030, "ISO", "\r\nRange: from 0 to known." },
        { 0x10043, "SHUTTER_SPEED", "\r\nAUTO=0\r\nOtherwise the shutter speed in ms." },
        { 0x10047, "VIDEO_DENOISE", "\r\nEnable=1. Disable=0" },
        { 0x10059, "ANALOG_GAIN", std::string("\r\nRange: from 1 to unknown.\r\nAUTO=0.") + kGainExample },
        { 0x1005A, "DIGITAL_GAIN",
            "\r\nRange: from 1 to unknown.\r\nAUTO=0\r\n\r\nValue of this register will divide to 65563\r\n"
            "to create fraction number as the gain value.\r\n"
            "Example:\r\n"
            "input 655 => gain_value=655/65563=0.01\r\n"
            "input 65563 => gain_value=65563/65563=1.0\r\n"
            "input 98344 => gain_value=98344/65563=1.5" },
        { 0x1005B, "AWB_RED_GAIN",
            std::string("\r\nTurn off AWB_MODE first\r\nRange: from 1 to unknown.") + kGainExample },
        { 0x1005C, "AWB_BLUE_GAIN",
            std::string("\r\nTurn off AWB_MODE first\r\nRange: from 1 to unknown.") + kGainExample },
    };
    // A repeated id would overwrite the earlier entry, but the nineteen ids here are distinct. The
    // maps are ordered by id, so iteration follows id order, not the order of this list.
    for (const auto& entry : entries) {
        table.names[entry.id] = entry.name;
        table.helps[entry.id] = entry.name + entry.help;
    }
    return table;
}

// The Q7T table has no help texts of its own: each help entry is the bare name. Because the maps
// sort by id, 1000 and 1001 come before the larger ids when iterated.
SensorRegisterTable MakeQ7T()
{
    SensorRegisterTable table;
    const struct {
        int32_t id;
        const char* name;
    } entries[] = {
        { 0x9A2009, "GAIN" },
        { 0x9A200A, "EXPOSURE" },
        { 0x9A0914, "AUTO WHITE BALANCE" },
        { 1000, "AUTO EXPOSURE" },
        { 1001, "COLOR IN MONO" },
    };
    for (const auto& entry : entries) {
        table.names[entry.id] = entry.name;
        table.helps[entry.id] = entry.name;
    }
    return table;
}

} // namespace

const SensorRegisterTable& SensorRegisterTable::Standard()
{
    // Later calls return this same object, so callers may keep the reference.
    static const SensorRegisterTable table = MakeStandard();
    return table;
}

const SensorRegisterTable& SensorRegisterTable::Q7T()
{
    static const SensorRegisterTable table = MakeQ7T();
    return table;
}

const SensorRegisterTable& SensorRegisterTable::ForSourceType(int32_t sourceType)
{
    // Negative or unknown source types also get the standard table.
    return sourceType == kQ7TSourceType ? Q7T() : Standard();
}

// find is used instead of operator[], so a lookup of an unknown id inserts nothing into the const
// table and returns an empty string.
std::string SensorRegisterTable::NameOf(int32_t id) const
{
    const auto found = names.find(id);
    return found != names.end() ? found->second : std::string();
}
