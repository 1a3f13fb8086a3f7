#pragma once

#include <cstdint>
#include <map>
#include <string>

// The sensor registers the console knows: names and help texts by register id.
struct SensorRegisterTable {
    // Video source type of a Q7T camera, whose sensor settings use a set of five registers.
    static constexpr int32_t kQ7TSourceType = 13;

    std::map<int32_t, std::string> names;
    // Lines separated by "\r\n"; the first repeats the name.
    std::map<int32_t, std::string> helps;

    // The nineteen registers of the unit's sensors.
    static const SensorRegisterTable& Standard();
    // The five registers of a Q7T camera; each help text is the name.
    static const SensorRegisterTable& Q7T();
    // The table the sensor settings dialog uses for a video source type.
    static const SensorRegisterTable& ForSourceType(int32_t sourceType);

    // The name of an id; empty when the table has none.
    std::string NameOf(int32_t id) const;
};
