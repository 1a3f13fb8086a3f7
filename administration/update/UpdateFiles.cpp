/*
 * Classifies update files by their first bytes and builds the engine upload stream.
 * GetUpdateFileKind probes up to 128 bytes for the engine magic or a firmware magic text.
 * ReadEngineFile writes a MAC record into the caller's buffer and checks the engine magic. It then
 * copies each type-and-length record of the file after the MAC record, using BytesLeft to check
 * every stated length against what the stream still holds.
 */
#include "administration/update/UpdateFiles.h"

#include "foundation/ZqvLittleEndian.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <string_view>

namespace {

constexpr std::size_t kKindProbeSize = 128;

bool ReadFully(std::istream& in, uint8_t* data, std::size_t n)
{
    in.read(reinterpret_cast<char*>(data), static_cast<std::streamsize>(n));
    // True only when all n bytes arrived; a short read at end of file gives false.
    return static_cast<std::size_t>(in.gcount()) == n;
}

} // namespace

int64_t BytesLeft(std::istream& in)
{
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || !in)
        return -1;
    return static_cast<int64_t>(end - here);
}

int GetUpdateFileKind(std::istream& in)
{
    uint8_t probe[kKindProbeSize] = {};
    // A file shorter than the probe leaves the rest of the probe zeroed, and the stream position
    // is left past the bytes read.
    in.read(reinterpret_cast<char*>(probe), sizeof probe);
    if (le::GetU32(probe) == EngineFile::kMagic)
        return UpdateFileEngine;
    const std::string_view magic(
        reinterpret_cast<const char*>(probe), strnlen(reinterpret_cast<const char*>(probe), sizeof probe));
    if (magic == "Firmware File Format")
        return UpdateFileFirmware;
    if (magic == "VarnixSD Firmware File Format")
        return UpdateFileVarnixSd;
    return UpdateFileNone;
}

int GetUpdateFileKind(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return UpdateFileNone;
    return GetUpdateFileKind(in);
}

bool ReadEngineFile(std::istream& in, const uint8_t (&mac)[6], std::span<uint8_t> buffer, int32_t& length)
{
    // Clamped to INT32_MAX so the final fill always fits the int32 length.
    const uint64_t capacity = std::min<uint64_t>(buffer.size(), INT32_MAX);
    if (capacity < EngineFile::kMacRecordSize)
        return false;
    // The MAC record is the type, the length 6, then the six bytes: 14 bytes in all. The buffer is
    // written before the file is checked, so on false it may hold part of a stream while length is
    // unchanged.
    le::PutU32(buffer.data(), EngineFile::kMacType);
    le::PutU32(buffer.data() + 4, 6);
    std::memcpy(buffer.data() + 8, mac, 6);
    uint64_t fill = EngineFile::kMacRecordSize;

    uint8_t word[4];
    if (!ReadFully(in, word, 4) || le::GetU32(word) != EngineFile::kMagic)
        return false;
    int64_t left = BytesLeft(in);
    if (left < 0)
        return false;
    // Fewer than four trailing bytes are left unread.
    while (left >= 4) {
        uint8_t head[8];
        if (!ReadFully(in, head, 4))
            return false;
        const uint32_t type = le::GetU32(head);
        if (type < EngineFile::kFirstType || type > EngineFile::kLastType)
            return false;
        if (left < 8 || !ReadFully(in, head + 4, 4))
            return false;
        const uint64_t dataLength = le::GetU32(head + 4);
        // After the MAC record fill is 14. A record stating 100 data bytes needs 108 more, so fill
        // becomes 122.
        if (dataLength > static_cast<uint64_t>(left - 8) || fill + 8 + dataLength > capacity)
            return false;
        std::memcpy(buffer.data() + fill, head, 8);
        if (!ReadFully(in, buffer.data() + fill + 8, dataLength))
            return false;
        fill += 8 + dataLength;
        left -= static_cast<int64_t>(8 + dataLength);
    }
    length = static_cast<int32_t>(fill);
    return true;
}

bool ReadEngineFile(
    const std::filesystem::path& path, const uint8_t (&mac)[6], std::span<uint8_t> buffer, int32_t& length)
{
    std::ifstream in(path, std::ios::binary);
    return in && ReadEngineFile(in, mac, buffer, length);
}
