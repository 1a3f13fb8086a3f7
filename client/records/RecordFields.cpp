/*
 * Implements the field-table engine that the record files use. Each RecordField gives a kind, a
 * byte offset into the record, a width and defaults, and the functions here walk those tables over
 * untyped record memory. For INI, ApplyDefaults fills a record, WriteFields sets one key per field
 * in a ZqvIniFile, ReadFields reads keys back with a fallback for each kind, and DocumentToText
 * renders the document. For fixed blocks, EncodeFields and DecodeFields copy each field to or from
 * the same offset in a little-endian byte image.
 */
#include "client/records/RecordFields.h"

#include "client/records/HitAlertList.h"
#include "client/records/PasswordField.h"
#include "foundation/NumberText.h"
#include "foundation/ZqvIniFile.h"
#include "foundation/ZqvLittleEndian.h"
#include "foundation/ZqvMemFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Number values are read into a buffer of this size, so longer ones are cut to 15 characters.
constexpr int32_t kNumberBufferSize = 16;
// Double and password values get larger read buffers than numbers do.
constexpr int32_t kDoubleBufferSize = 128;
constexpr int32_t kPasswordBufferSize = 1024;

// Uses memcpy rather than a cast, so offsets need not be aligned for T.
template <class T> T Load(const void* record, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

template <class T> void Store(void* record, std::size_t offset, T value)
{
    std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
}

const char* TextAt(const void* record, std::size_t offset)
{
    return static_cast<const char*>(record) + offset;
}
char* TextAt(void* record, std::size_t offset)
{
    return static_cast<char*>(record) + offset;
}

// Copies text into a field of the given width, cut to width - 1 bytes, the rest of the width zero.
void StoreText(char* field, std::size_t width, std::string_view text)
{
    // Width must be at least 1, since width - 1 is unsigned. For example, width 8 and text
    // "abcdefghij" store "abcdefg" followed by one NUL.
    const std::size_t n = std::min(text.size(), width - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, width - n);
}

int32_t WidthOf(const RecordField& field)
{
    return static_cast<int32_t>(field.width);
}

// A field tied to a ClientSettings member takes its default from the given settings; any other
// field uses its fixed text.
std::string_view TextDefault(const RecordField& field, const ClientSettings& settings)
{
    return field.settingDefault != nullptr ? std::string_view(settings.*field.settingDefault)
                                           : std::string_view(field.textDefault);
}

// Returns false for text that cannot be one INI line and for kinds that have no INI form.
bool FieldValue(const RecordField& field, const ClientSettings& settings, const void* record, std::string& value)
{
    std::string_view text;
    switch (field.kind) {
    case FieldKind::Int32:
        value = FormatInt(Load<int32_t>(record, field.offset));
        return true;
    case FieldKind::Double:
        value = FormatFixed2(Load<double>(record, field.offset));
        return true;
    case FieldKind::Text:
        if (!TravelableText(TextAt(record, field.offset), field.width, text))
            return false;
        value = text;
        return true;
    case FieldKind::Password:
        // Hex digits travel whatever the password holds.
        return TerminatedText(TextAt(record, field.offset), field.width, text)
            && EncodePasswordField(text, settings.scramblerKey, value);
    case FieldKind::HitAlertList:
        // The entry count is read from its own member at countOffset. Capacity is the number of
        // 128-byte slots in the field's width, so width 1280 gives 10.
        return JoinHitAlertTypes(TextAt(record, field.offset), Load<int32_t>(record, field.countOffset),
            static_cast<int32_t>(field.width / kHitAlertTypeWidth), value);
    case FieldKind::UInt32:
    case FieldKind::Bytes:
        // UInt32 and Bytes reach the final false, so putting either kind in an INI layout makes
        // every write of that record fail.
        break; // fixed binary records only
    }
    return false;
}

// The value of a key, or empty when the key is absent.
std::string LookUp(const ZqvIniFile& document, const char* section, const char* key, int32_t bufferSize)
{
    // GetValue fills a C string of at most bufferSize bytes, so the buffer is sized first and then
    // trimmed at its first NUL.
    std::string buffer(static_cast<std::size_t>(bufferSize), '\0');
    document.GetValue(section, key, "", buffer.data(), bufferSize);
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

void ReadField(const char* section, const RecordField& field, const ClientSettings& settings, const void* defaults,
    void* record, const ZqvIniFile& document)
{
    switch (field.kind) {
    case FieldKind::Int32:
        // An absent key takes its value from defaults, not from whatever record held before.
        Store(record, field.offset, ReadIntValue(document, section, field.key, Load<int32_t>(defaults, field.offset)));
        return;
    case FieldKind::Double: {
        const std::string value = LookUp(document, section, field.key, kDoubleBufferSize);
        // Unlike Int32 and Text, an absent double key leaves the record's member unchanged instead
        // of copying it from defaults.
        if (!value.empty())
            Store(record, field.offset, ParseLeadingDouble(value.c_str()));
        return;
    }
    case FieldKind::Text:
        // When the key is absent, GetValue writes the default text, bounded by the field's width.
        document.GetValue(
            section, field.key, TextAt(defaults, field.offset), TextAt(record, field.offset), WidthOf(field));
        return;
    case FieldKind::Password: {
        const std::string value = LookUp(document, section, field.key, kPasswordBufferSize);
        std::string plain;
        // If the value is missing or cannot be unscrambled, the record's password is left
        // unchanged.
        if (!value.empty() && DecodePasswordField(value, settings.scramblerKey, plain))
            StoreText(TextAt(record, field.offset), field.width, plain.c_str());
        return;
    }
    case FieldKind::HitAlertList: {
        // An absent key gives an empty value, so count becomes 0. Entries past the new count keep
        // their old bytes.
        const std::string value = LookUp(document, section, field.key, kHitAlertValueBufferSize);
        int32_t count = 0;
        ReadHitAlertTypes(
            value, TextAt(record, field.offset), static_cast<int32_t>(field.width / kHitAlertTypeWidth), count);
        Store(record, field.countOffset, count);
        return;
    }
    case FieldKind::UInt32:
    case FieldKind::Bytes:
        return; // fixed binary records only
    }
}

} // namespace

bool TerminatedText(const char* field, std::size_t width, std::string_view& text)
{
    // Text is accepted only when a NUL falls within width, so a field filled up to its last byte
    // is refused.
    const void* end = std::memchr(field, 0, width);
    if (end == nullptr)
        return false;
    text = std::string_view(field, static_cast<std::size_t>(static_cast<const char*>(end) - field));
    return true;
}

bool TravelableText(const char* field, std::size_t width, std::string_view& text)
{
    // CR or LF would split the INI line, so such text is refused, just as unterminated text is.
    return TerminatedText(field, width, text) && text.find_first_of("\r\n") == std::string_view::npos;
}

int32_t ReadIntValue(const ZqvIniFile& document, const char* section, const char* key, int32_t fallback)
{
    const std::string value = LookUp(document, section, key, kNumberBufferSize);
    // A value that is empty, whether absent or present but blank, gives the fallback.
    return value.empty() ? fallback : ParseLeadingInt(value);
}

void ApplyDefaults(IniLayout layout, const ClientSettings& settings, void* record, std::size_t size)
{
    // The record starts as all zeros, so kinds given no default here (Password, HitAlertList,
    // UInt32, Bytes), and any separate hit-alert count, stay zero.
    std::memset(record, 0, size);
    for (const IniSectionFields& section : layout) {
        for (const RecordField& field : section.fields) {
            if (field.kind == FieldKind::Int32)
                Store(record, field.offset, field.intDefault);
            else if (field.kind == FieldKind::Double)
                Store(record, field.offset, field.doubleDefault);
            else if (field.kind == FieldKind::Text)
                StoreText(TextAt(record, field.offset), field.width, TextDefault(field, settings));
        }
    }
}

bool WriteFields(IniLayout layout, const ClientSettings& settings, const void* record, ZqvIniFile& document)
{
    std::string value;
    for (const IniSectionFields& section : layout) {
        for (const RecordField& field : section.fields) {
            // Writing stops at the first field that fails, and keys already set for earlier fields
            // stay in the document.
            if (!FieldValue(field, settings, record, value))
                return false;
            document.SetValue(section.section, field.key, value);
        }
    }
    return true;
}

void ReadFields(
    IniLayout layout, const ClientSettings& settings, const void* defaults, void* record, const ZqvIniFile& document)
{
    for (const IniSectionFields& section : layout) {
        for (const RecordField& field : section.fields)
            ReadField(section.section, field, settings, defaults, record, document);
    }
}

bool DocumentToText(const ZqvIniFile& document, std::string& text)
{
    ZqvMemFile buffer;
    if (!document.WriteToMemFile(buffer))
        return false;
    // The text is taken by length, so it may hold NUL bytes and need not end with one.
    text.assign(buffer.Data(), static_cast<std::size_t>(buffer.Length()));
    return true;
}

void EncodeFields(std::span<const RecordField> fields, const void* record, uint8_t* out, std::size_t size)
{
    // Zeroing first makes padding, and any bytes no field covers, zero in the block.
    std::memset(out, 0, size);
    for (const RecordField& field : fields) {
        uint8_t* at = out + field.offset;
        switch (field.kind) {
        case FieldKind::Int32:
        case FieldKind::UInt32:
            // Int32 shares the unsigned path, so the bit pattern is written unchanged; -1 becomes
            // FF FF FF FF.
            le::PutU32(at, Load<uint32_t>(record, field.offset));
            break;
        case FieldKind::Double:
            le::PutF64(at, Load<double>(record, field.offset));
            break;
        case FieldKind::Text:
        case FieldKind::Password: {
            const char* text = TextAt(record, field.offset);
            // Passwords are copied here as plain bytes; scrambling applies only to the INI form.
            std::memcpy(at, text, strnlen(text, field.width - 1));
            break;
        }
        case FieldKind::Bytes:
        case FieldKind::HitAlertList:
            std::memcpy(at, TextAt(record, field.offset), field.width);
            break;
        }
    }
}

void DecodeFields(std::span<const RecordField> fields, const uint8_t* bytes, void* record, std::size_t size)
{
    std::memset(record, 0, size);
    for (const RecordField& field : fields) {
        const uint8_t* at = bytes + field.offset;
        switch (field.kind) {
        case FieldKind::Int32:
        case FieldKind::UInt32:
            Store(record, field.offset, le::GetU32(at));
            break;
        case FieldKind::Double:
            Store(record, field.offset, le::GetF64(at));
            break;
        case FieldKind::Text:
        case FieldKind::Password: {
            const char* text = reinterpret_cast<const char*>(at);
            // Up to the full width is read, but StoreText keeps at most width - 1 bytes. For
            // example, width 4 with bytes "abcd" and no NUL stores "abc".
            StoreText(TextAt(record, field.offset), field.width, std::string_view(text, strnlen(text, field.width)));
            break;
        }
        case FieldKind::Bytes:
        case FieldKind::HitAlertList:
            // This case copies a hit-alert list as its whole slot array; its count member is not
            // touched here.
            std::memcpy(TextAt(record, field.offset), at, field.width);
            break;
        }
    }
}
