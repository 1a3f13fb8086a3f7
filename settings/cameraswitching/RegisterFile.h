#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A sensor register and its value as the unit reports it.
struct SensorRegisterValue {
    int32_t id = 0;
    double value = 0.0;

    friend bool operator==(const SensorRegisterValue&, const SensorRegisterValue&) = default;
};

// Register files: one "id=value" line per register, CR LF line ends on writing, LF or CR LF on reading.
namespace RegisterFile {

// Lines longer than this (without their line end) are skipped.
inline constexpr std::size_t kMaxLineLength = 255;
// Larger files are not read.
inline constexpr std::uintmax_t kMaxFileSize = 1u << 20;

struct ReadResult {
    std::vector<SensorRegisterValue> entries;
    // Lines skipped for their length.
    int32_t longLines = 0;
};

// The usable lines of a register file's text: the first two pieces between runs of "=" give id and value
// (atoi); lines without both pieces are ignored.
ReadResult Parse(std::string_view text);
// "%d=%d\r\n" per entry, the value truncated toward zero; entries whose value is not finite or does not
// fit an int32 are left out and counted in leftOut.
std::string Format(const std::vector<SensorRegisterValue>& entries, int32_t& leftOut);

} // namespace RegisterFile

// False when the file cannot be read or is larger than RegisterFile::kMaxFileSize.
bool ReadRegisterFile(RegisterFile::ReadResult& list, const std::filesystem::path& path);
// The entries' text (RegisterFile::Format), written through a temporary file renamed into place; false when
// that fails.
bool WriteRegisterFile(
    const std::vector<SensorRegisterValue>& entries, const std::filesystem::path& path, int32_t& leftOut);
