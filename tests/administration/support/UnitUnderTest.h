#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "sim/UnitSimCommands.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// A simulated unit answering from its own state on a loopback address, and a client handle connected to it.
class UnitUnderTest {
public:
    UnitUnderTest()
        : state(Options(unit.Address(), folder))
    {
        UnitSimCommands::Install(unit, state.Context());
        std::string address = unit.Address();
        handle = zqvOmbrelixClient_Create(address.data(), unit.Index());
    }
    // The unit stops first: a connection it still serves must not outlive the state it answers from.
    ~UnitUnderTest()
    {
        zqvOmbrelixClient_Destroy(handle);
        unit.Stop();
    }
    UnitUnderTest(const UnitUnderTest&) = delete;
    UnitUnderTest& operator=(const UnitUnderTest&) = delete;

    UnitContext Context() const { return UnitContext { handle, unit.Address(), unit.Index() }; }

    // The requests of one command of a board, in the order the unit accepted them. A command the client
    // sent without waiting for an answer may still wait to be accepted, so this waits (up to 5 s) until
    // `expected` of them have been recorded, and for connections still open to end.
    std::vector<SimRequest> Requests(SimBoard board, int32_t command, std::size_t expected = 1) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<SimRequest> found;
        for (;;) {
            found.clear();
            for (const SimRequest& request : unit.Requests()) {
                if (request.board == board && request.hasHeader && request.command == command)
                    found.push_back(request);
            }
            if (found.size() >= expected || std::chrono::steady_clock::now() >= deadline)
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    SimUnit unit;
    TempFolder folder;
    UnitSimState state;
    void* handle = nullptr;

private:
    static UnitSimOptions Options(const std::string& address, const TempFolder& folder)
    {
        UnitSimOptions options;
        options.address = address;
        options.width = 64;
        options.height = 48;
        options.dataFolder = folder.Path().string();
        return options;
    }
};
