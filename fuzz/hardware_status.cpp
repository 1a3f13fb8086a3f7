// Any text as the hardware box's status reply, through the dialog's display: what it fills is whole up to
// the value where it stops, and a stop comes with an explanation.
#include "administration/hardware/KadrelHardwareForm.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto state = ParseHardwareStatus(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!state) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const KadrelHardwareDisplay display = DisplayOf(*state);
    // Each step fills only once the ones before it did; the port list is the last.
    const bool complete = display.mcuVersion && display.inputVoltage && display.ignStatus && display.ignDelayOff
        && display.upsDelayOff && display.ports;
    if ((display.ports && !complete) || (!display.mcuVersion && display.inputVoltage))
        std::abort();
    if (!display.ports && display.error.empty())
        std::abort();
    if (display.ports) {
        for (const KadrelHardwareDisplay::Port& port : *display.ports)
            if (port.caption.compare(0, port.name.size() + 5, port.name + "/POE ") != 0)
                std::abort();
    }
    return 0;
}
