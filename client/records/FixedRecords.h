#pragma once

#include "client/include/PelmarondClient64.h"

#include <array>
#include <cstdint>
#include <span>

// Wire forms of the records that commands carry as fixed blocks: little-endian, field by field, exactly
// sizeof(Record) bytes. Texts end at their NUL or after width - 1 bytes, also when the bytes hold no NUL;
// the rest of a text's width is zero.
// Defined for tagIP_STRUCT, tagVarnixSDStatus, tagRealtimeStatus, tagHealthMonitorConfig, tagEmailConfig,
// BrakmorSensorSetting and tagWebConfig (its raw form).

template <class Record> using FixedRecordBytes = std::array<uint8_t, sizeof(Record)>;

template <class Record> FixedRecordBytes<Record> EncodeFixedRecord(const Record& record);
template <class Record> void DecodeFixedRecord(std::span<const uint8_t, sizeof(Record)> bytes, Record& out);
