#pragma once

#include "sim/SimUnit.h"
#include "sim/UnitSimCommand.h"
#include "sim/UnitSimFiles.h"
#include "sim/UnitSimRecords.h"
#include "sim/UnitSimOptions.h"

#include <vector>

// The state of one simulated unit: its records, its data folder and what its commands see of them.
class UnitSimState {
public:
    // Starts from the defaults; the data folder is that of the options (a temporary one when none).
    explicit UnitSimState(const UnitSimOptions& options);
    UnitSimState(const UnitSimState&) = delete;
    UnitSimState& operator=(const UnitSimState&) = delete;

    UnitSimContext& Context() { return m_context; }
    const UnitSimFiles& Files() const { return m_files; }

private:
    UnitSimFiles m_files;
    UnitSimRecords m_records;
    UnitSimContext m_context;
};

namespace UnitSimCommands {

// Every command of both boards, one line each.
const std::vector<UnitSimCommand>& Table();
// Scripts every command of the table on the unit, answering from context, which must outlive the
// unit's ports.
void Install(SimUnit& unit, UnitSimContext& context);

} // namespace UnitSimCommands
