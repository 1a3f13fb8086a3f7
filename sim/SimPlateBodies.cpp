/*
 * Builds the byte bodies of plate-stream messages with SimByteWriter. PlateRead writes fixed-width
 * fields and a 512-float value table, pads to kPlateHeader, then appends counted blocks.
 * CharHeightReport writes a zero head holding one float, then two picture lists. TrackingData
 * writes its items column by column rather than item by item.
 */
#include "sim/SimPlateBodies.h"

#include "sim/SimByteWriter.h"

#include <algorithm>
#include <array>
#include <span>

namespace SimPlateBodies {
namespace {

constexpr std::size_t kValueTable = 512;
constexpr std::size_t kPexaIndex = 43;
constexpr std::size_t kSpeedIndex = 67;
constexpr std::size_t kStateIndex = 74;
constexpr std::size_t kDirectionIndex = 96;
constexpr uint32_t kLeadWord = 61;

// Writes an int32 byte count, then the bytes themselves.
void PutCounted(SimByteWriter& out, std::span<const uint8_t> bytes)
{
    out.I32(static_cast<int32_t>(bytes.size())).Bytes(bytes);
}

void PutPictureList(SimByteWriter& out, const std::vector<Picture>& pictures)
{
    out.I32(static_cast<int32_t>(pictures.size()));
    for (const Picture& picture : pictures)
        PutCounted(out, picture);
}

} // namespace

std::vector<uint8_t> PlateRead(const SimPlateRead& read)
{
    // All 512 floats start at zero; only four fixed slots carry the read's values.
    std::array<float, kValueTable> values {};
    values[kPexaIndex] = read.pexaReference;
    values[kSpeedIndex] = read.speed;
    values[kStateIndex] = read.state;
    values[kDirectionIndex] = read.direction;

    SimByteWriter out;
    out.U32(kLeadWord)
        .Text(read.plate, 32)
        .Text(read.plate2, 32)
        .Zeros(32)
        .Text(read.captureId, 128)
        .Zeros(128)
        .U32(read.camera)
        .I64(read.time)
        .Zeros(56 + 4)
        .U32(read.recordKind)
        .Zeros(4)
        .U32(read.charHeight);
    for (const float value : values)
        out.F32(value);
    // The widths passed above come to 440 bytes and the float table to 2048, so this pads 36 zeros
    // and the counted blocks start at byte 2524.
    out.Zeros(kPlateHeader - out.Size());

    PutCounted(out, read.overview);
    // The count covers the width and height words as well: a 100 by 20 plate writes 2008.
    out.I32(static_cast<int32_t>(8 + read.platePixels.size())).U32(read.plateWidth).U32(read.plateHeight);
    out.Bytes(read.platePixels);
    PutCounted(out, read.rfid);
    out.I32(0).I32(0); // no numbers, no data blocks
    return out.Take();
}

std::vector<uint8_t> CharHeightReport(
    float charHeight, const std::vector<Picture>& firstList, const std::vector<Picture>& secondList)
{
    SimByteWriter out;
    // The float sits at byte 268, and the zeros after it bring the head to 1260 bytes: 268 + 4 +
    // 988.
    out.Zeros(kReportCharHeightAt).F32(charHeight).Zeros(kReportHead - kReportCharHeightAt - 4);
    PutPictureList(out, firstList);
    PutPictureList(out, secondList);
    return out.Take();
}

std::vector<uint8_t> TrackingData(int32_t camera, const std::vector<SimTrackingItem>& all)
{
    // Given twelve items, only the first ten are written and the count says ten.
    const std::span items(all.data(), std::min(all.size(), kTrackingMaxItems));
    SimByteWriter out;
    out.Text(kTrackingMagic, 64).I32(0).I32(0).I32(0).I32(static_cast<int32_t>(items.size()));
    for (const SimTrackingItem& item : items)
        out.I32(static_cast<int32_t>(item.picture.size()));
    for (const SimTrackingItem& item : items)
        out.Bytes(item.picture);
    for (const SimTrackingItem& item : items)
        out.I32(item.fcq);
    for (const SimTrackingItem& item : items)
        out.I32(item.frq);
    out.I32(camera);
    for (const SimTrackingItem& item : items)
        out.Text(item.text, 64);
    for (const SimTrackingItem& item : items)
        out.I32(item.number);
    return out.Take();
}

} // namespace SimPlateBodies
