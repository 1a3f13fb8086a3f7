#pragma once

#include <filesystem>
#include <mutex>
#include <string>

struct PlateRecord;

// The per-camera statistics files "Statistic_Result_Cam1.txt" to "Statistic_Result_Cam4.txt" in the program
// folder: one line appended per plate read of cameras 0 to 3. One lock serialises every change of them.
class RecordStatistics {
public:
    static constexpr int kCameraFiles = 4;

    explicit RecordStatistics(std::filesystem::path folder);

    // "<plate>, <value 80>, <value 79>, <speed>, <plate 2>\r\n", the numbers with two decimals.
    static std::string Line(const PlateRecord& record);
    // The file of a camera number, or "" for a camera without one.
    std::filesystem::path FileOf(uint32_t camera) const;

    // Appends the record's line to its camera's file (created when missing); a camera without a file or a
    // file that cannot be opened writes nothing.
    void AppendStatistics(const PlateRecord& record);
    // Deletes the first camera's file.
    void ClearFirstCamera();

private:
    const std::filesystem::path m_folder;
    std::mutex m_lock;
};
