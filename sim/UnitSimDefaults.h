#pragma once

#include "sim/UnitSimFiles.h"
#include "sim/UnitSimRecords.h"
#include "sim/UnitSimOptions.h"

#include <cstdint>
#include <map>
#include <vector>

// The state of a freshly started unit.
namespace UnitSimDefaults {

std::map<UnitSimRecord, std::vector<uint8_t>> Records(const UnitSimOptions& options);
// Writes the unit's own files (log archives, setting documents, the default engine profile) where
// the data folder lacks them.
void WriteMissingFiles(UnitSimFiles& files, const UnitSimOptions& options);

} // namespace UnitSimDefaults
