#pragma once

#include "client/include/PelmarondClient64.h"
#include "console/session/UnitContext.h"
#include "sim/UnitSimCommands.h"
#include "tests/support/TempFolder.h"

#include <string>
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
    ~UnitUnderTest() { zqvOmbrelixClient_Destroy(handle); }
    UnitUnderTest(const UnitUnderTest&) = delete;
    UnitUnderTest& operator=(const UnitUnderTest&) = delete;

    UnitContext Context() const { return UnitContext { handle, unit.Address(), unit.Index() }; }

    // The requests of one command of a board, in the order the unit accepted them (after the connections
    // still open have ended).
    std::vector<SimRequest> Requests(SimBoard board, int32_t command) const
    {
        unit.WaitForRequests(unit.Requests().size() + 1, 200);
        std::vector<SimRequest> found;
        for (const SimRequest& request : unit.Requests()) {
            if (request.board == board && request.hasHeader && request.command == command)
                found.push_back(request);
        }
        return found;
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
