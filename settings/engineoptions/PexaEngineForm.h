#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <string>

// The fields of the second engine's dialog and their way into and out of the PexaEngineConfig record.
struct PexaEngineForm {
    bool enable = false;
    bool usingGBase = false;
    bool usingSBase = false;
    bool autoAddSBase = false;
    bool synchGBase = false;
    // Texts as bytes; the time as the edit holds it.
    std::string address;
    std::string state;
    std::string time;

    // The record the opener fetches into, and keeps when the fetch fails.
    static PexaEngineConfig Defaults();
    static PexaEngineForm Show(const PexaEngineConfig& record);

    // The message that keeps the dialog open, else empty: with the base synchronisation on, one line per
    // missing value; a text too long for its field in every case.
    std::string Check() const;
    // Only after Check found nothing.
    void Store(PexaEngineConfig& record) const;
};

namespace PexaEngineTexts {
inline constexpr const char* kGetFailed = "Can not get Pexa Engine Config !";
inline constexpr const char* kAddressEmpty = "Server Address is empty !\n";
inline constexpr const char* kStateEmpty = "State is empty !\n";
inline constexpr const char* kTimeTooSmall = "Time must be larger than 0 !\n";
inline constexpr const char* kCleared = "Clear successful !";
inline constexpr const char* kClearFailed = "Clear fail !";
inline constexpr const char* kUpdated = "Update successful !";
inline constexpr const char* kUpdateFailed = "Update fail !";
} // namespace PexaEngineTexts

// The base types of the clear command.
inline constexpr int kPexaGBase = 1;
inline constexpr int kPexaSBase = 2;
