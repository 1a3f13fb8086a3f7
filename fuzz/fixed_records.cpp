// Any block as each fixed record of the commands: byte 0 picks the record, the rest (cut or zero-filled to
// the record's size) is its wire form. A decoded record encodes to a block that decodes to the same record.
#include "client/records/FixedRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

template <class Record> void RoundTrip(const uint8_t* data, size_t size)
{
    FixedRecordBytes<Record> bytes {};
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    Record record {};
    DecodeFixedRecord<Record>(bytes, record);
    const FixedRecordBytes<Record> encoded = EncodeFixedRecord(record);
    Record again {};
    DecodeFixedRecord<Record>(encoded, again);
    if (EncodeFixedRecord(again) != encoded)
        std::abort();
}

using RoundTripFunction = void (*)(const uint8_t*, size_t);
constexpr RoundTripFunction kRecords[] = { RoundTrip<tagIP_STRUCT>, RoundTrip<tagVarnixSDStatus>,
    RoundTrip<tagRealtimeStatus>, RoundTrip<tagHealthMonitorConfig>, RoundTrip<tagEmailConfig>,
    RoundTrip<BrakmorSensorSetting>, RoundTrip<tagWebConfig> };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 1)
        kRecords[data[0] % std::size(kRecords)](data + 1, size - 1);
    return 0;
}
