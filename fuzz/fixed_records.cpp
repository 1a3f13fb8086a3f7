// Any block as each fixed record of the commands: byte 0 picks the record, the rest (cut or zero-filled to
// the record's size) is its wire form. A decoded record encodes to a block that decodes to the same record.
#include "client/records/FixedRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* block = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 7) {
    case 0:
        RoundTrip<tagIP_STRUCT>(block, length);
        break;
    case 1:
        RoundTrip<tagVarnixSDStatus>(block, length);
        break;
    case 2:
        RoundTrip<tagRealtimeStatus>(block, length);
        break;
    case 3:
        RoundTrip<tagHealthMonitorConfig>(block, length);
        break;
    case 4:
        RoundTrip<tagEmailConfig>(block, length);
        break;
    case 5:
        RoundTrip<BrakmorSensorSetting>(block, length);
        break;
    default:
        RoundTrip<tagWebConfig>(block, length);
        break;
    }
    return 0;
}
