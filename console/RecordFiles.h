#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Record files: one file per plate-stream package, its bytes exactly as received, named by a running number.

// Numbers tried beyond a taken one before a new record file gives up.
inline constexpr int32_t kMaxTakenRecordNumbers = 10000;

// "<folder>/<number>.txt", the number written with at least seven digits, zero-padded on the left.
std::string RecordFilePath(std::string_view folder, int32_t number);

// Stores the bytes as a new record file: the whole file is written first under no name (or a temporary one)
// and then takes its number, so a record file is never seen half-written, even after a crash. An existing
// file is never overwritten and a number whose file exists is skipped. Returns the file's path and sets
// nextNumber past the number used; returns "" and leaves nextNumber as it was when no file could be written.
std::string WriteRecordFile(std::string_view folder, int32_t& nextNumber, const uint8_t* data, int32_t length);

// Removes the temporary files that record writes interrupted by a crash left in the folder.
void RemoveRecordLeftovers(const std::filesystem::path& folder);

// The number of a record file name as RecordFilePath writes it (seven digits zero-padded, or more digits
// without a leading zero, then ".txt"); false for every other name.
bool ParseRecordFileName(std::string_view name, int32_t& number);

struct RecordFileName {
    int32_t number = 0;
    std::filesystem::path path;
};

// The newest (highest-numbered) record files directly in the folder, at most the given count, ascending by
// number; subfolders and other names are left out.
std::vector<RecordFileName> ListRecordFiles(
    const std::filesystem::path& folder, std::size_t newest = std::numeric_limits<std::size_t>::max());

// One above the highest number among the folder's record files; 0 when it holds none.
int32_t NextRecordNumber(const std::filesystem::path& folder);
// One above the highest number of the listing; 0 for an empty one.
int32_t NextRecordNumber(const std::vector<RecordFileName>& files);
