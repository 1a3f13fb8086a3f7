/*
 * Supplies the field tables that turn a small set of records into fixed byte blocks and back. The
 * primary template FixedFields has no definition; each record specialises it to return its own
 * table. EncodeFixedRecord and DecodeFixedRecord look up the table for Record and pass it to
 * EncodeFields or DecodeFields. Both templates are defined here and explicitly instantiated at the
 * end, only for the records listed there.
 */
#include "client/records/FixedRecords.h"

#include "client/records/ConfigRecordLayouts.h"
#include "client/records/RecordFields.h"

namespace {

// There is no general definition, so a record can be encoded only if it has an explicit
// specialisation below.
template <class Record> std::span<const RecordField> FixedFields();

// Entry order does not set the byte layout. EncodeFields writes each field at its own member
// offset, so the block mirrors the struct's memory layout, and bytes no field covers stay zero.
constexpr RecordField kIpStructFields[] = {
    TextField(ZQV_MEMBER(tagIP_STRUCT, sHostName)),
    UIntField(ZQV_MEMBER(tagIP_STRUCT, uIPAddress)),
    UIntField(ZQV_MEMBER(tagIP_STRUCT, uSubnetMask)),
    TextField(ZQV_MEMBER(tagIP_STRUCT, sMode)),
    UIntField(ZQV_MEMBER(tagIP_STRUCT, uDefaultGateway)),
    UIntField(ZQV_MEMBER(tagIP_STRUCT, uDNSServer)),
};
template <> std::span<const RecordField> FixedFields<tagIP_STRUCT>()
{
    return kIpStructFields;
}

constexpr RecordField kVarnixSDStatusFields[] = {
    IntField(ZQV_MEMBER(tagVarnixSDStatus, iUnitValue0)),
    IntField(ZQV_MEMBER(tagVarnixSDStatus, iUnitValue1)),
    IntField(ZQV_MEMBER(tagVarnixSDStatus, iCameraFramerate)),
    IntField(ZQV_MEMBER(tagVarnixSDStatus, iEngineFramerate)),
};
template <> std::span<const RecordField> FixedFields<tagVarnixSDStatus>()
{
    return kVarnixSDStatusFields;
}

// Bytes fields are copied raw over their full width in both directions, with no endian conversion.
constexpr RecordField kRealtimeStatusFields[] = {
    UIntField(ZQV_MEMBER(tagRealtimeStatus, uClientVideoStream)),
    UIntField(ZQV_MEMBER(tagRealtimeStatus, uClientPlateStream)),
    IntField(ZQV_MEMBER(tagRealtimeStatus, iCameraFramerate)),
    IntField(ZQV_MEMBER(tagRealtimeStatus, iEngineFramerate)),
    IntField(ZQV_MEMBER(tagRealtimeStatus, iCameraStatus)),
    IntField(ZQV_MEMBER(tagRealtimeStatus, iCameraSource)),
    BytesField(ZQV_MEMBER(tagRealtimeStatus, byReserved)),
};
template <> std::span<const RecordField> FixedFields<tagRealtimeStatus>()
{
    return kRealtimeStatusFields;
}

constexpr RecordField kHealthMonitorConfigFields[] = {
    IntField(ZQV_MEMBER(tagHealthMonitorConfig, iEnable)),
    TextField(ZQV_MEMBER(tagHealthMonitorConfig, sWebService)),
    IntField(ZQV_MEMBER(tagHealthMonitorConfig, iTimeCheckTemperature)),
    IntField(ZQV_MEMBER(tagHealthMonitorConfig, iTimeUpload)),
    IntField(ZQV_MEMBER(tagHealthMonitorConfig, iMaxTemperature)),
    IntField(ZQV_MEMBER(tagHealthMonitorConfig, iMinEMMCSpace)),
    IntField(ZQV_MEMBER(tagHealthMonitorConfig, iUnitValue)),
    BytesField(ZQV_MEMBER(tagHealthMonitorConfig, byReserved)),
};
template <> std::span<const RecordField> FixedFields<tagHealthMonitorConfig>()
{
    return kHealthMonitorConfigFields;
}

// The e-mail record travels as a single opaque byte block.
constexpr RecordField kEmailConfigFields[] = { BytesField(ZQV_MEMBER(tagEmailConfig, byData)) };
template <> std::span<const RecordField> FixedFields<tagEmailConfig>()
{
    return kEmailConfigFields;
}

// The double member goes through le::PutF64 and le::GetF64 as an 8-byte little-endian value.
constexpr RecordField kBrakmorSensorSettingFields[] = {
    IntField(ZQV_MEMBER(BrakmorSensorSetting, iRegisterId)),
    IntField(ZQV_MEMBER(BrakmorSensorSetting, iReserved)),
    DoubleField(ZQV_MEMBER(BrakmorSensorSetting, dValue)),
    BytesField(ZQV_MEMBER(BrakmorSensorSetting, byReserved)),
};
template <> std::span<const RecordField> FixedFields<BrakmorSensorSetting>()
{
    return kBrakmorSensorSettingFields;
}

// tagWebConfig reuses the INI field table from ConfigRecordLayouts.h. Its fixed form and its INI
// form therefore share one member list, and any change to kWebConfigFields alters both.
template <> std::span<const RecordField> FixedFields<tagWebConfig>()
{
    return kWebConfigFields;
}

} // namespace

// EncodeFields zeroes all sizeof(Record) bytes before writing fields, so none of the array's
// uninitialised contents reach the result.
template <class Record> FixedRecordBytes<Record> EncodeFixedRecord(const Record& record)
{
    FixedRecordBytes<Record> bytes;
    EncodeFields(FixedFields<Record>(), &record, bytes.data(), bytes.size());
    return bytes;
}

// The span's static extent forces the caller to supply exactly sizeof(Record) bytes. DecodeFields
// zeroes out first, so members missing from the table come out as zero.
template <class Record> void DecodeFixedRecord(std::span<const uint8_t, sizeof(Record)> bytes, Record& out)
{
    DecodeFields(FixedFields<Record>(), bytes.data(), &out, sizeof(Record));
}

// These explicit instantiations keep the template bodies in this file. A new record needs both a
// FixedFields specialisation and a line here, or callers will not link.
#define ZQV_FIXED_RECORD(Record)                                                                                       \
    template FixedRecordBytes<Record> EncodeFixedRecord(const Record&);                                                \
    template void DecodeFixedRecord(std::span<const uint8_t, sizeof(Record)>, Record&);
ZQV_FIXED_RECORD(tagIP_STRUCT)
ZQV_FIXED_RECORD(tagVarnixSDStatus)
ZQV_FIXED_RECORD(tagRealtimeStatus)
ZQV_FIXED_RECORD(tagHealthMonitorConfig)
ZQV_FIXED_RECORD(tagEmailConfig)
ZQV_FIXED_RECORD(BrakmorSensorSetting)
ZQV_FIXED_RECORD(tagWebConfig)
#undef ZQV_FIXED_RECORD
