/*
 * Appends one comma-separated statistics line per plate read to a file named after the read's
 * camera. The file is opened and closed for each line under one mutex, which also covers the
 * deletion of the first camera's file.
 */
#include "console/records/RecordStatistics.h"

#include "console/PlateRecord.h"
#include "foundation/FileWriter.h"
#include "foundation/NumberText.h"

#include <fcntl.h>
#include <unistd.h>

RecordStatistics::RecordStatistics(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

std::string RecordStatistics::Line(const PlateRecord& record)
{
    return record.GetPlateNumber() + ", " + FormatFixed2(record.m_fValues[PlateRecord::kValueStatistic1]) + ", "
        + FormatFixed2(record.m_fValues[PlateRecord::kValueStatistic2]) + ", "
        + FormatFixed2(record.m_fValues[PlateRecord::kValueSpeed]) + ", " + record.GetPlateNumber2() + "\r\n";
}

std::filesystem::path RecordStatistics::FileOf(uint32_t camera) const
{
    // Camera 0 maps to Cam1, and numbers 4 and above have no file.
    if (camera >= kCameraFiles)
        return {};
    return m_folder / ("Statistic_Result_Cam" + std::to_string(camera + 1) + ".txt");
}

void RecordStatistics::AppendStatistics(const PlateRecord& record)
{
    const std::filesystem::path path = FileOf(record.m_uCameraNumber);
    if (path.empty())
        return;
    // The line is built before the lock is taken, so the locked part covers only the file work.
    const std::string line = Line(record);
    const std::lock_guard<std::mutex> hold(m_lock);
    // O_APPEND puts each line at the current end. The result of WriteAll is not checked.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    WriteAll(fd, line.data(), line.size());
    close(fd);
}

void RecordStatistics::ClearFirstCamera()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    std::error_code ignored;
    std::filesystem::remove(FileOf(0), ignored);
}
