/*
 * Resets and parses a tracking-data record. The layout is a magic string, three reserved int32
 * values and an item count, followed by per-item picture sizes, the pictures, two int32 arrays, a
 * camera number, fixed-size texts and item numbers. ParseTrackingDataRecord reads these in that
 * order through a ByteReader and returns false at the first field that is short or out of range.
 * Pictures are stored as the pointers returned by Take.
 */
#include "console/TrackingDataRecord.h"

#include "foundation/ByteReader.h"

#include <cstring>

void TrackingDataRecord::Reset()
{
    // Zeroes the whole magic field before copying, so the bytes after the string are zero.
    std::memset(m_szMagic, 0, sizeof m_szMagic);
    std::strcpy(m_szMagic, kMagic);
    m_nItemCount = 0;
    for (int32_t i = 0; i < kMaxItems; ++i) {
        m_nPictureSize[i] = 0;
        m_pPicture[i] = nullptr;
        m_szItemText[i][0] = '\0';
        m_nItemNumber[i] = 0;
    }
}

namespace {

// Stops at the first short read; values read before it stay written.
bool ReadI32s(ByteReader& in, int32_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!in.ReadI32(values[i]))
            return false;
    }
    return true;
}

} // namespace

bool ParseTrackingDataRecord(TrackingDataRecord& record, const uint8_t* buffer, int32_t length)
{
    // A negative length is read as an empty buffer.
    ByteReader in(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!in.ReadBytes(record.m_szMagic, sizeof record.m_szMagic))
        return false;
    // Forces a terminator, so strcmp stays inside the field whatever bytes were read.
    record.m_szMagic[sizeof record.m_szMagic - 1] = '\0';
    if (std::strcmp(record.m_szMagic, TrackingDataRecord::kMagic) != 0)
        return false;
    // The count is checked against kMaxItems before it bounds any per-item array.
    if (!in.ReadI32(record.m_iReserved64) || !in.ReadI32(record.m_iReserved68) || !in.ReadI32(record.m_iReserved72)
        || !in.ReadI32(record.m_nItemCount) || record.m_nItemCount < 0
        || record.m_nItemCount > TrackingDataRecord::kMaxItems)
        return false;

    const auto count = static_cast<std::size_t>(record.m_nItemCount);
    if (!ReadI32s(in, record.m_nPictureSize, count))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const int32_t size = record.m_nPictureSize[i];
        // A negative size, or a null from Take, fails the parse.
        record.m_pPicture[i] = size >= 0 ? in.Take(static_cast<std::size_t>(size)) : nullptr;
        if (record.m_pPicture[i] == nullptr)
            return false;
    }
    if (!ReadI32s(in, record.m_nFcq, count) || !ReadI32s(in, record.m_nFrq, count) || !in.ReadI32(record.m_nCamera))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!in.ReadBytes(record.m_szItemText[i], TrackingDataRecord::kTextSize))
            return false;
        // Each text is terminated inside its fixed-size slot.
        record.m_szItemText[i][TrackingDataRecord::kTextSize - 1] = '\0';
    }
    return ReadI32s(in, record.m_nItemNumber, count);
}
