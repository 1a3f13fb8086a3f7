#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "client/channel/ZqvCommandExchange.h"
#include "client/ClientLimits.h"
#include "client/records/FixedRecords.h"
#include "foundation/ZqvLittleEndian.h"

// The exchanges that whole families of exports share: each runs one command of the table on the handle's
// client and writes the caller's outputs only once the reply arrived complete.

// int32 values, little-endian, one after the other.
template <std::same_as<int32_t>... Values> std::array<uint8_t, 4 * sizeof...(Values)> Int32Payload(Values... values)
{
    std::array<uint8_t, 4 * sizeof...(Values)> bytes;
    uint8_t* at = bytes.data();
    ((le::PutI32(at, values), at += 4), ...);
    return bytes;
}

// The caller's bytes; none when data is null or length <= 0.
std::span<const uint8_t> CallerBytes(const char* data, int32_t length);

// The client's camera index; 0 for a null handle.
int32_t CameraIndexOf(void* handle);

// No reply.
bool SendValue(void* handle, ZqvCommand name, int32_t value);
bool SendPayload(void* handle, ZqvCommand name, const ZqvCommandValues& values);

// The caller's data behind a header parameter that states its length.
bool SendData(void* handle, ZqvCommand name, const char* data, int32_t length);

template <class Record> bool SendRecord(void* handle, ZqvCommand name, const Record* record, int32_t argument = 0)
{
    if (record == nullptr)
        return false;
    const auto payload = EncodeFixedRecord(*record);
    return SendPayload(handle, name, { .argument = argument, .payload = payload });
}

// A fixed reply of size bytes, handed to read once all of it arrived.
template <typename Read>
bool Query(void* handle, ZqvCommand name, const ZqvCommandValues& values, std::size_t size, Read read)
{
    return RunCommand(handle, name, [&](ZqvCommandExchange& exchange) {
        std::vector<uint8_t> reply(size);
        if (!exchange.FixedReply(values, reply))
            return false;
        read(std::span<const uint8_t>(reply));
        return true;
    });
}

// The first int32 values of the command's reply into outputs.
bool QueryInt32s(
    void* handle, ZqvCommand name, std::initializer_list<int*> outputs, const ZqvCommandValues& values = {});
bool QueryFloat(void* handle, ZqvCommand name, float& value, const ZqvCommandValues& values = {});
// The command's text block into out, as wide as the block.
bool QueryText(void* handle, ZqvCommand name, char* out);

template <class Record>
bool QueryRecord(void* handle, ZqvCommand name, Record* out, const ZqvCommandValues& values = {})
{
    return out != nullptr && Query(handle, name, values, sizeof(Record), [&](std::span<const uint8_t> reply) {
        DecodeFixedRecord<Record>(reply.first<sizeof(Record)>(), *out);
    });
}

// A text in the command's 256-byte block; false before connecting when it does not fit with its 0 byte.
bool SendTextBlock(void* handle, ZqvCommand name, const char* text);

// A counted text into a new buffer with a 0 byte behind it (length 0 for an empty text); argument is the
// header parameter of the commands that take one.
bool GetCountedText(void* handle, ZqvCommand name, char*& text, int& length, int32_t argument = 0);

// The block that carries a remote file name.
using ZqvNameBlock = std::array<uint8_t, 256>;

// A counted reply streamed into the file at path, after the payload.
bool DownloadFile(
    void* handle, ZqvCommand name, const char* path, ZqvEmptyFile empty, const ZqvCommandValues& values = {});
// A counted reply received whole and then written to path; an empty reply writes no file and gives
// emptySucceeds.
bool DownloadFileBuffered(void* handle, ZqvCommand name, const char* path, bool emptySucceeds);
// A whole local file of 1 to cap bytes, read before connecting, as the payload; its size is the header
// parameter. No reply.
bool UploadFile(void* handle, ZqvCommand name, const char* path, int32_t cap);
// Reads a whole local file of 1 to cap bytes.
bool ReadLocalFile(const char* path, int32_t cap, std::vector<uint8_t>& bytes);

// The bytes of a text, as a payload.
std::span<const uint8_t> TextPayload(const std::string& text);

// Configuration records as INI text.
template <class Record> using RecordWriter = bool (*)(const Record&, std::string&);
template <class Record> using RecordReader = bool (*)(Record&, const uint8_t*, int32_t);

// The record's text as the payload; false before connecting when the writer refuses the record.
template <class Record> bool SetRecord(void* handle, ZqvCommand name, const Record& record, RecordWriter<Record> write)
{
    return RunCommand(handle, name, [&](ZqvCommandExchange& exchange) {
        std::string text;
        return write(record, text) && exchange.NoReply({ .payload = TextPayload(text) });
    });
}

// What a record's Get makes of an empty reply text.
enum class ZqvEmptyText { Fails, GivesDefaults };

// The reader runs on the whole reply text; the record is written only when the reader took it.
template <class Record>
bool GetRecord(void* handle, ZqvCommand name, Record& out, RecordReader<Record> read, int32_t argument = 0,
    ZqvEmptyText empty = ZqvEmptyText::Fails)
{
    return RunCommand(handle, name, [&](ZqvCommandExchange& exchange) {
        std::vector<uint8_t> text;
        if (!exchange.CountedBytes({ .argument = argument }, text, kMaxTextReplySize)
            || (text.empty() && empty == ZqvEmptyText::Fails))
            return false;
        const auto record = std::make_unique<Record>(); // some records are tens of kilobytes
        if (!read(*record, text.data(), static_cast<int32_t>(text.size())))
            return false;
        out = *record;
        return true;
    });
}
