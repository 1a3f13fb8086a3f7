#pragma once

#include "sim/SimCommandIds.h"
#include "sim/SimShellCommand.h"
#include "tests/administration/support/EventLoop.h"
#include "tests/administration/support/UnitUnderTest.h"

#include <string>
#include <vector>

// A simulated unit whose shell lines answer from a script, and a client handle connected to it.
class ShellUnit : public UnitUnderTest {
public:
    void Script(const SimShellScript& script)
    {
        unit.Script(SimBoard::Main, kCmdRemoteCommandLine, SimShellCommand::Handler(script));
    }
    // The shell lines the unit received, once `expected` of them arrived (or 20 s passed); the event loop
    // runs meanwhile, so a window can start its next line.
    std::vector<std::string> Lines(std::size_t expected)
    {
        const auto count = [this] {
            std::size_t n = 0;
            for (const SimRequest& request : unit.Requests())
                n += request.board == SimBoard::Main && request.command == kCmdRemoteCommandLine ? 1 : 0;
            return n;
        };
        ProcessUntil([&] { return count() >= expected; });
        std::vector<std::string> lines;
        for (const SimRequest& request : Requests(SimBoard::Main, kCmdRemoteCommandLine, 0))
            lines.emplace_back(request.bytes.begin(), request.bytes.end());
        return lines;
    }
};

inline SimShellOutput Prints(std::string text)
{
    return { { std::move(text) }, 0, false };
}
