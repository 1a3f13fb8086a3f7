#pragma once

#include <cstdint>
#include <string>

// What every dialog that talks to a unit receives in its constructor: the client handle of the connection
// (borrowed from the session that owns it; null while not connected, and then the dialog sends nothing),
// the unit's dotted IPv4 address and the camera index given at Connect.
struct UnitContext {
    void* hClient = nullptr;
    std::string address;
    int32_t cameraIndex = 0;

    bool Connected() const { return hClient != nullptr; }
};
