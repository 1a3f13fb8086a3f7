#pragma once

#include "PelmarondClient64.h"

#include <array>
#include <cstdint>
#include <span>

// Wire forms of the records that commands carry as fixed blocks: little-endian, field by field, exactly
// sizeof(Record) bytes. Texts end at their NUL or after width - 1 bytes, also when the bytes hold no NUL;
// the rest of a text's width is zero.
// Records: tagIP_STRUCT, tagVarnixSDStatus, tagRealtimeStatus, tagHealthMonitorConfig, tagEmailConfig,
// BrakmorSensorSetting and tagWebConfig (its raw form).

template <class Record> using FixedRecordBytes = std::array<uint8_t, sizeof(Record)>;

template <class Record> FixedRecordBytes<Record> EncodeFixedRecord(const Record& record);
template <class Record> void DecodeFixedRecord(std::span<const uint8_t, sizeof(Record)> bytes, Record& out);

#define ZQV_FIXED_RECORD(Record)                                                                                       \
    extern template FixedRecordBytes<Record> EncodeFixedRecord(const Record&);                                         \
    extern template void DecodeFixedRecord(std::span<const uint8_t, sizeof(Record)>, Record&);
ZQV_FIXED_RECORD(tagIP_STRUCT)
ZQV_FIXED_RECORD(tagVarnixSDStatus)
ZQV_FIXED_RECORD(tagRealtimeStatus)
ZQV_FIXED_RECORD(tagHealthMonitorConfig)
ZQV_FIXED_RECORD(tagEmailConfig)
ZQV_FIXED_RECORD(BrakmorSensorSetting)
ZQV_FIXED_RECORD(tagWebConfig)
#undef ZQV_FIXED_RECORD
