#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <string>
#include <vector>

// A list of detection zones as INI text: section "ZqvZone" with iNumZone, then one section "Zone%02d" per
// zone with iDirection, iNumPoint and the keys "PointX%02d" / "PointY%02d" of each point.

inline constexpr int32_t kMaxZonePoints = 64;
// Zones taken from one text at most.
inline constexpr int32_t kMaxZoneCount = 1024;

// False for a negative count, a missing array, or a zone whose iNumPoint lies outside 0 to 64.
bool ZoneListToIni(const ZqvZone* zones, int32_t count, std::string& text);

// iNumZone zones (none when it is absent or not positive); a zone whose section is missing is empty. Points
// whose x is absent or negative are skipped and later ones move up; a zone keeps at most 64. A count above
// kMaxZoneCount fails with an empty list.
bool IniToZoneList(std::vector<ZqvZone>& out, const uint8_t* text, int32_t length);
