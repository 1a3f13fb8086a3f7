#pragma once

#include "sim/UnitSimCommand.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A part of a request's bytes, counted over the header parameter (4 bytes, little-endian) followed
// by the payload; cut short where the bytes end.
struct UnitSimField {
    std::size_t offset = 0;
    std::size_t size = 0;

    static constexpr std::size_t kRest = SIZE_MAX;

    static constexpr UnitSimField None() { return { 0, 0 }; }
    static constexpr UnitSimField Parameter() { return { 0, 4 }; }
    static constexpr UnitSimField Payload(std::size_t offset = 0, std::size_t size = kRest)
    {
        return { 4 + offset, size };
    }
    std::vector<uint8_t> Of(const UnitSimRequest& request) const;
};

// The replies that the command table is made of.
namespace UnitSimActions {

// No reply.
UnitSimAction Accept();
// Always these bytes.
UnitSimAction Reply(std::vector<uint8_t> bytes);
// Stores a field of the request as the record (under the key that another field gives); no reply.
UnitSimAction Store(
    UnitSimRecord record, UnitSimField value = UnitSimField::Payload(), UnitSimField key = UnitSimField::None());
// The record as it stands, or as int32 L and L bytes.
UnitSimAction ReplyFixed(UnitSimRecord record, UnitSimField key = UnitSimField::None());
UnitSimAction ReplyCounted(UnitSimRecord record, UnitSimField key = UnitSimField::None());

// Stores the payload as a file of the data folder; answers the acknowledgement when one is given.
UnitSimAction StoreFile(std::string subfolder, std::string name, std::optional<int32_t> acknowledgement = std::nullopt);
// A file of the data folder as int32 L and L bytes; L = 0 when there is no such file.
UnitSimAction ReplyFile(std::string subfolder, std::string name);
// Stores the file that came with the request under the name it came with.
UnitSimAction StoreNamedFile(std::string subfolder);
// The file named by the 256-byte block of the payload.
UnitSimAction ReplyNamedFile(std::string subfolder);

// The raw frame of the kind in the low four bits of the header parameter: 0 and 2 infrared, others colour.
UnitSimAction CaptureRawFrame();
// The record's value for the key, or the request's own payload when the key was never set.
UnitSimAction ReplyStoredOrEcho(UnitSimRecord record, UnitSimField key);
// The light-sensor controller's answer to an INI request.
UnitSimAction QueryM0();
// The light-sensor controller's firmware upgrade report.
UnitSimAction UpgradeLightSensorFirmware();

} // namespace UnitSimActions
