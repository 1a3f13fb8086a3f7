#pragma once

#include "client/ClientSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class ZqvIniFile;

// A record described as a table of its members: one writer, one reader, one defaults routine and one
// binary encoder serve every record.
enum class FieldKind : uint8_t {
    Int32,
    UInt32,
    Double,
    Text, // NUL-terminated within its width
    Bytes, // carried as they are
    Password, // text; scrambled and hex-encoded in the INI form
    HitAlertList, // char[256][128] with an int32 count; one comma-separated INI value
};

struct RecordField {
    const char* key; // the member's name, which is also its INI key
    FieldKind kind;
    std::size_t offset;
    std::size_t width;
    int32_t intDefault = 0;
    double doubleDefault = 0;
    const char* textDefault = "";
    std::string ClientSettings::*settingDefault = nullptr; // a text default taken from the settings
    std::size_t countOffset = 0; // HitAlertList: offset of the entry count
};

// Name, offset and width of a member, for the field factories below.
#define ZQV_MEMBER(Record, member) #member, offsetof(Record, member), sizeof(Record::member)

constexpr RecordField IntField(const char* key, std::size_t offset, std::size_t width, int32_t fallback = 0)
{
    return { key, FieldKind::Int32, offset, width, fallback };
}
constexpr RecordField UIntField(const char* key, std::size_t offset, std::size_t width)
{
    return { key, FieldKind::UInt32, offset, width };
}
constexpr RecordField DoubleField(const char* key, std::size_t offset, std::size_t width, double fallback = 0)
{
    return { key, FieldKind::Double, offset, width, 0, fallback };
}
constexpr RecordField TextField(const char* key, std::size_t offset, std::size_t width, const char* fallback = "")
{
    return { key, FieldKind::Text, offset, width, 0, 0, fallback };
}
constexpr RecordField TextField(
    const char* key, std::size_t offset, std::size_t width, std::string ClientSettings::*fallback)
{
    return { key, FieldKind::Text, offset, width, 0, 0, "", fallback };
}
constexpr RecordField BytesField(const char* key, std::size_t offset, std::size_t width)
{
    return { key, FieldKind::Bytes, offset, width };
}
constexpr RecordField PasswordField(const char* key, std::size_t offset, std::size_t width)
{
    return { key, FieldKind::Password, offset, width };
}
constexpr RecordField HitAlertListField(const char* key, std::size_t offset, std::size_t width, std::size_t countOffset)
{
    return { key, FieldKind::HitAlertList, offset, width, 0, 0, "", nullptr, countOffset };
}

// The fields that one INI section of a record carries.
struct IniSectionFields {
    const char* section;
    std::span<const RecordField> fields;
};
using IniLayout = std::span<const IniSectionFields>;

// The text of a field up to its NUL; false when the field has no NUL.
bool TerminatedText(const char* field, std::size_t width, std::string_view& text);
// The same, and false when the text holds CR or LF: the INI form has no escaping, a line break would end the line.
bool TravelableText(const char* field, std::size_t width, std::string_view& text);

// Clears the record, then sets every field's default.
void ApplyDefaults(IniLayout layout, const ClientSettings& settings, void* record, std::size_t size);

// Sets every field's key in the document, in table order. False when a field cannot travel as INI text:
// a text without its NUL or holding CR or LF, an unencodable password, a bad hit-alert list.
bool WriteFields(IniLayout layout, const ClientSettings& settings, const void* record, ZqvIniFile& document);

// Takes every key present in the document into the record; absent keys and empty numbers keep the
// defaults, which the record must already hold (and which defaults holds too).
void ReadFields(
    IniLayout layout, const ClientSettings& settings, const void* defaults, void* record, const ZqvIniFile& document);

// A number value as the readers take it: the leading number of the value cut to 15 characters, or the
// fallback when the key is absent or its value empty.
int32_t ReadIntValue(const ZqvIniFile& document, const char* section, const char* key, int32_t fallback);

// The document's text; false when it cannot be written.
bool DocumentToText(const ZqvIniFile& document, std::string& text);

// Fixed little-endian form: each field at its offset; out and bytes hold size bytes. Texts end at their
// NUL or at width - 1 bytes, the rest of their width is zero.
void EncodeFields(std::span<const RecordField> fields, const void* record, uint8_t* out, std::size_t size);
void DecodeFields(std::span<const RecordField> fields, const uint8_t* bytes, void* record, std::size_t size);
