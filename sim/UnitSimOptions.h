#pragma once

#include <cstdint>
#include <string>

// What a simulated unit plays: its address and camera index, its live picture and its plate rate.
struct UnitSimOptions {
    static constexpr int32_t kMaxIndex = 999; // index + 2000 stays below the control port 3000

    std::string address = "127.0.0.1";
    int32_t index = 0;
    int width = 1920;
    int height = 1080;
    int fps = 25;
    double platesPerSecond = 1.0;
    std::string dataFolder; // empty: a temporary folder, removed at the end
    // Off: the unit starts without a camera-switching document (its fetch replies with no bytes).
    bool cameraSettingDocument = true;
    // The video source type the unit reports (13: a Q7T colour-source camera).
    int32_t sourceType = 3;
    // The camera board's older command set (update) and its operating-system report.
    std::string boardName = "VarnixSD";
    std::string operatingSystem = "Linux";
    std::string machineHardware = "armv7l";
    // The discovery responder's UDP port on the unit's address (0: no responder) and the console's port
    // that its replies go to.
    uint16_t discoveryPort = 0;
    uint16_t discoveryReplyPort = 65535;
};
