// Plate records and tracking-data records from outside bytes: parsing reads nothing past the end, and a
// parsed plate record serialises to bytes that parse back to the same record.
#include "console/PlateRecord.h"
#include "console/TrackingDataRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    // An exact-size copy, so a read past the end is caught.
    const std::vector<uint8_t> buffer(data, data + size);
    const auto length = static_cast<int32_t>(size);

    PlateRecord record;
    const int32_t consumed = record.FromBuffer(buffer.data(), length);
    if (consumed < 0 || consumed > length)
        std::abort();
    // The accessors over the fixed texts and float values.
    volatile std::size_t sink = record.GetPlateNumber().size() + record.GetPlateNumber2().size()
        + record.GetCaptureId().size() + record.GetRfidTagId().size() + record.GetRfidWinId().size()
        + std::strlen(record.GetStateName()) + std::strlen(record.GetDirectionText());
    volatile int32_t pexaReference = record.GetPexaReference();
    (void)pexaReference;

    std::vector<uint8_t> first;
    if (record.ToBuffer(first) != 1)
        std::abort();
    PlateRecord again;
    if (again.FromBuffer(first.data(), static_cast<int32_t>(first.size())) != static_cast<int32_t>(first.size()))
        std::abort();
    std::vector<uint8_t> second;
    if (again.ToBuffer(second) != 1 || second != first)
        std::abort();

    TrackingDataRecord tracking;
    if (ParseTrackingDataRecord(tracking, buffer.data(), length)) {
        if (tracking.m_nItemCount < 0 || tracking.m_nItemCount > TrackingDataRecord::kMaxItems)
            std::abort();
        const uint8_t* end = buffer.data() + buffer.size();
        for (int32_t i = 0; i < tracking.m_nItemCount; ++i) {
            const uint8_t* picture = tracking.m_pPicture[i];
            if (picture < buffer.data() || tracking.m_nPictureSize[i] > end - picture)
                std::abort();
            if (tracking.m_nPictureSize[i] > 0)
                sink = sink + picture[tracking.m_nPictureSize[i] - 1];
        }
    }
    return 0;
}
