#pragma once

#include "sim/SimHandlers.h"
#include "sim/UnitSimCommand.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a shell line prints on the simulated unit: chunks written one after the other, with a pause
// between them; an endless output repeats its last chunk until the peer goes. The unit closes the
// connection after the output unless it is held open.
struct SimShellOutput {
    std::vector<std::string> chunks;
    int32_t pauseMs = 0;
    bool endless = false;
    bool holdOpen = false; // after the output, keep the connection until the peer closes
};

// The unit runs nothing: it answers each line (the bytes after the header, as many as the header
// parameter says) from a table of scripted outputs and closes. A line missing from the table prints
// nothing; a line starting with one of the prefixes answers that prefix's output.
class SimShellScript {
public:
    void Set(std::string line, SimShellOutput output) { m_lines[std::move(line)] = std::move(output); }
    void SetPrefix(std::string prefix, SimShellOutput output) { m_prefixes[std::move(prefix)] = std::move(output); }
    SimShellOutput Find(const std::string& line) const;

    // Outputs for the lines the console runs, so its windows can be tried.
    static SimShellScript Default();

private:
    std::map<std::string, SimShellOutput> m_lines;
    std::map<std::string, SimShellOutput> m_prefixes;
};

namespace SimShellCommand {

// The line's handler for SimUnit::Script; writes the output as it is scripted.
SimHandler Handler(SimShellScript script);
// The command table's action: the whole default output of the line at once (endless outputs once).
UnitSimAction Action();

} // namespace SimShellCommand
