#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A plate read as the unit sends it in kMsgPlateRead (the plate record).
struct SimPlateRead {
    std::string plate;
    std::string plate2;
    std::string captureId;
    uint32_t camera = 0;
    int64_t time = 0; // seconds since 1970
    uint32_t recordKind = 0;
    uint32_t charHeight = 0;
    float pexaReference = 0;
    float speed = 0;
    float state = 0;
    float direction = 0;
    std::vector<uint8_t> overview; // a JPEG or BMP file
    uint32_t plateWidth = 0;
    uint32_t plateHeight = 0;
    std::vector<uint8_t> platePixels; // plateWidth x plateHeight grey bytes, top row first
    std::vector<uint8_t> rfid;
};

// One item of a tracking-data record (kMsgTrackingData).
struct SimTrackingItem {
    std::vector<uint8_t> picture; // a JPEG crop
    int32_t fcq = 0;
    int32_t frq = 0;
    std::string text;
    int32_t number = 0;
};

// Bodies of the plate stream's messages.
namespace SimPlateBodies {

using Picture = std::vector<uint8_t>;

constexpr std::size_t kPlateHeader = 2524;
constexpr std::size_t kReportHead = 1260;
constexpr std::size_t kReportCharHeightAt = 268; // byte 4 of the summary taken from bytes 264 to 775
constexpr std::size_t kTrackingMaxItems = 10;
constexpr const char* kTrackingMagic = "VarnixSD Hollenvire Data 3.0";

std::vector<uint8_t> PlateRead(const SimPlateRead& read);
// kMsgCharHeightReport: a fixed head carrying the character height, then two counted picture lists.
std::vector<uint8_t> CharHeightReport(
    float charHeight, const std::vector<Picture>& firstList, const std::vector<Picture>& secondList);
// At most kTrackingMaxItems items are written.
std::vector<uint8_t> TrackingData(int32_t camera, const std::vector<SimTrackingItem>& items);

} // namespace SimPlateBodies
