// Any text as the unit's operating-system information for the update worker: a report that reads gives the
// texts it holds, one that does not gives none.
#include "administration/update/ZqvThreadUpdate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string json(reinterpret_cast<const char*>(data), size);
    std::string operatingSystem = "x";
    std::string machineHardware = "x";
    const bool read = ReadOsInformation(json, operatingSystem, machineHardware);
    if (!read && !(operatingSystem.empty() && machineHardware.empty()))
        std::abort();
    if (operatingSystem.size() > size || machineHardware.size() > size)
        std::abort();
    return 0;
}
