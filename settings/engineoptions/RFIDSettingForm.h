#pragma once

#include "client/include/PelmarondClient64.h"

#include <array>
#include <cstddef>
#include <string>

// The fields of the RFID setting dialog and their way into and out of the RFIDSetting record.
struct RFIDSettingForm {
    // The edits, in the order the dialog reads them.
    enum Field : std::size_t {
        ServerIP,
        ServerPort,
        Topic,
        Distance,
        MinSpeed,
        MaxSpeed,
        AveSpeed,
        FactorTime,
        EngineDelay,
        MaxPlate,
        kFieldCount
    };

    bool enable = false;
    bool enableLogReceive = false;
    // Texts as bytes.
    std::array<std::string, kFieldCount> texts;

    // The record the dialog shows before the unit's copy replaces it.
    static RFIDSetting Initial();
    static RFIDSettingForm Show(const RFIDSetting& record);

    struct Problem {
        std::string text; // empty: none
        Field field = ServerIP;
    };
    // Reads the fields into the record; on a problem (a field without a number of its kind, a text too long
    // for its field) the record is left as it was.
    Problem Store(RFIDSetting& record) const;
};

namespace RFIDSettingTexts {
inline constexpr const char* kGetFailed = "ERROR: Cannot read setting from board";
inline constexpr const char* kSetFailed = "ERROR: Cannot set setting to board";
} // namespace RFIDSettingTexts
