// Any bytes as TimeZoneList.ini: the list holds only complete entries within their name lengths, and the
// count read never makes it loop past the keys present.
#include "administration/timezone/TimeZoneList.h"
#include "foundation/ZqvIniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    ZqvIniFile ini;
    ini.ParseFromMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
    std::size_t keys = 0;
    for (const IniSection& section : ini.Sections())
        keys += section.properties.size();
    const std::vector<TimeZone> zones = ReadTimeZoneList(ini);
    if (zones.size() > keys)
        std::abort();
    for (const TimeZone& zone : zones) {
        if (zone.windowsName.empty() || zone.linuxName.empty() || zone.windowsName.size() > 255
            || zone.linuxName.size() > 255)
            std::abort();
    }
    if (!zones.empty() && IndexOfLinuxName(zones, zones.back().linuxName) >= zones.size())
        std::abort();
    return 0;
}
