/*
 * Runs the shared command patterns. Each helper checks the caller's inputs, then gives RunCommand
 * a lambda that does one exchange on the handle's client: no reply, a fixed reply, a counted text,
 * or a file transfer. Fixed replies are sized from the command table through ReplySize and are
 * decoded little-endian only once Query holds the whole reply.
 */
#include "client/commands/ZqvCommandPatterns.h"

#include <array>
#include <cstdio>

#include "foundation/ZqvFile.h"
#include "foundation/ZqvLittleEndian.h"

namespace {

constexpr std::size_t kTextBlockSize = 256;

// Reply width in bytes, as the command table's Describe entry states it.
std::size_t ReplySize(ZqvCommand name)
{
    return static_cast<std::size_t>(Describe(name).reply);
}

} // namespace

std::span<const uint8_t> CallerBytes(const char* data, int32_t length)
{
    // A negative length gives an empty span, so the size_t cast below never sees a negative value.
    if (data == nullptr || length <= 0)
        return {};
    return { reinterpret_cast<const uint8_t*>(data), static_cast<std::size_t>(length) };
}

int32_t CameraIndexOf(void* handle)
{
    return handle != nullptr ? static_cast<ZqvVarnixQztFullClient*>(handle)->CameraIndex() : 0;
}

bool SendValue(void* handle, ZqvCommand name, int32_t value)
{
    return SendPayload(handle, name, { .argument = value });
}

bool SendPayload(void* handle, ZqvCommand name, const ZqvCommandValues& values)
{
    return RunCommand(handle, name, [&](ZqvCommandExchange& exchange) { return exchange.NoReply(values); });
}

bool SendData(void* handle, ZqvCommand name, const char* data, int32_t length)
{
    // The span and the length travel separately, so a null data with a positive length still sends
    // that length, with no bytes.
    return SendPayload(handle, name, { .payload = CallerBytes(data, length), .length = length });
}

bool QueryInt32s(void* handle, ZqvCommand name, std::initializer_list<int*> outputs, const ZqvCommandValues& values)
{
    // Each output takes 4 bytes, so asking for more than the reply holds fails without running the
    // command; for example, three outputs need 12 bytes and an 8-byte reply refuses them.
    if (outputs.size() * 4 > ReplySize(name))
        return false;
    return Query(handle, name, values, ReplySize(name), [&](std::span<const uint8_t> reply) {
        const uint8_t* at = reply.data();
        for (int* output : outputs) {
            *output = le::GetI32(at);
            at += 4;
        }
    });
}

bool QueryFloat(void* handle, ZqvCommand name, float& value, const ZqvCommandValues& values)
{
    return Query(handle, name, values, ReplySize(name),
        [&](std::span<const uint8_t> reply) { value = le::GetF32(reply.data()); });
}

bool QueryText(void* handle, ZqvCommand name, char* out)
{
    return out != nullptr
        && Query(handle, name, {}, ReplySize(name), [&](std::span<const uint8_t> reply) { CopyBlockText(reply, out); });
}

bool SendTextBlock(void* handle, ZqvCommand name, const char* text)
{
    std::array<uint8_t, kTextBlockSize> block;
    // Because of the &&, a text that FillTextBlock refuses never reaches RunCommand.
    return FillTextBlock(text, block) && SendPayload(handle, name, { .payload = block });
}

bool GetCountedText(void* handle, ZqvCommand name, char*& text, int& length, int32_t argument)
{
    return RunCommand(handle, name,
        [&](ZqvCommandExchange& exchange) { return exchange.CountedText({ .argument = argument }, text, length); });
}

bool DownloadFile(void* handle, ZqvCommand name, const char* path, ZqvEmptyFile empty, const ZqvCommandValues& values)
{
    return path != nullptr
        && RunCommand(handle, name, [&](ZqvCommandExchange& exchange) { return exchange.ToFile(values, path, empty); });
}

bool DownloadFileBuffered(void* handle, ZqvCommand name, const char* path, bool emptySucceeds)
{
    return path != nullptr && RunCommand(handle, name, [&](ZqvCommandExchange& exchange) {
        int32_t length = 0;
        // An empty reply's result is decided only by emptySucceeds.
        return exchange.FileBuffered({}, path, length) && (length > 0 || emptySucceeds);
    });
}

bool UploadFile(void* handle, ZqvCommand name, const char* path, int32_t cap)
{
    return RunCommand(handle, name, [&](ZqvCommandExchange& exchange) {
        std::vector<uint8_t> bytes;
        return ReadLocalFile(path, cap, bytes) && exchange.NoReply({ .payload = bytes });
    });
}

bool ReadLocalFile(const char* path, int32_t cap, std::vector<uint8_t>& bytes)
{
    int32_t size = 0;
    ZqvFile file;
    // The size is checked against cap before the file is opened, so an oversized file is never
    // read.
    if (path == nullptr || !ZqvControlBoard::LocalFileSize(path, size) || size > cap || !file.Open(path, "rb"))
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    // True only when fread delivers every byte of the stated size.
    return std::fread(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size();
}

std::span<const uint8_t> TextPayload(const std::string& text)
{
    // The span views the string's own storage and stays valid only while text lives unchanged.
    return { reinterpret_cast<const uint8_t*>(text.data()), text.size() };
}
