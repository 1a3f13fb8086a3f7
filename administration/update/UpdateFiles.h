#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>

// The kinds of update file, decided by the content alone.
enum UpdateFileKind : int {
    UpdateFileNone = 0, // not an update file, or not readable
    UpdateFileFirmware = 1, // "Firmware File Format"
    UpdateFileEngine = 2, // engine records after the magic 0x44332211
    UpdateFileVarnixSd = 3, // "VarnixSD Firmware File Format"
};

namespace EngineFile {
constexpr uint32_t kMagic = 0x44332211u;
constexpr uint32_t kFirstType = 0x90000000u;
constexpr uint32_t kLastType = 0x903FFFFFu;
// The record that carries the unit's MAC address at the head of the upload stream.
constexpr uint32_t kMacType = 0x90000300u;
constexpr int32_t kMacRecordSize = 14;
// Capacity of the buffer the upload stream is built in.
constexpr int32_t kStreamCapacity = 0x500000;
} // namespace EngineFile

int GetUpdateFileKind(const std::filesystem::path& path);
int GetUpdateFileKind(std::istream& in);

// Builds the engine upload stream in buffer: the MAC record, then every record of the file unchanged.
// False when the file cannot be read, is no engine file, holds a record type out of range or a record
// cut short, or when the stream would not fit in the buffer.
bool ReadEngineFile(
    const std::filesystem::path& path, const uint8_t (&mac)[6], std::span<uint8_t> buffer, int32_t& length);
bool ReadEngineFile(std::istream& in, const uint8_t (&mac)[6], std::span<uint8_t> buffer, int32_t& length);

// Bytes left between the stream's position and its end; -1 when the stream cannot seek.
int64_t BytesLeft(std::istream& in);
