#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

// The file numbers of one recording, shared by its infrared and colour writers, so that both streams'
// files of one stretch carry the same number. A number whose infrared or colour file already exists is
// skipped for both.
class RecordingFileNumbers {
public:
    RecordingFileNumbers(std::filesystem::path folder, int32_t firstNumber);

    // "<folder>/%06d_IR.mjpeg" or "<folder>/%06d_COLOR.mjpeg".
    static std::filesystem::path FileName(const std::filesystem::path& folder, int32_t number, bool colour);

    // The number of the recording's file at position sequence (0 for the first file, 1 after the first
    // roll-over, ...): the first number from the previous file's number + 1 (the first number for the
    // first file) whose two file names are free. -1 when no number is left or a name cannot be looked up;
    // error then says why.
    int32_t NumberOf(int32_t sequence, std::string& error);
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    enum class NameState { Free, Taken, Unknown };
    // Free when neither file name of number exists; Unknown, error set, when one cannot be looked up.
    NameState StateOf(int32_t number, std::string& error) const;

    const std::filesystem::path m_folder;
    const int32_t m_first;
    std::mutex m_lock;
    std::vector<int32_t> m_numbers; // by sequence
};
