#include "console/recording/RecordingFileNumbers.h"

#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

RecordingFileNumbers::RecordingFileNumbers(std::filesystem::path folder, int32_t firstNumber)
    : m_folder(std::move(folder))
    , m_first(firstNumber < 0 ? 0 : firstNumber)
{
}

std::filesystem::path RecordingFileNumbers::FileName(const std::filesystem::path& folder, int32_t number, bool colour)
{
    char name[40];
    std::snprintf(name, sizeof name, colour ? "%06d_COLOR.mjpeg" : "%06d_IR.mjpeg", number);
    return folder / name;
}

bool RecordingFileNumbers::IsFree(int32_t number) const
{
    std::error_code error;
    for (const bool colour : { false, true })
        if (std::filesystem::symlink_status(FileName(m_folder, number, colour), error).type()
            != std::filesystem::file_type::not_found)
            return false;
    return true;
}

int32_t RecordingFileNumbers::NumberOf(int32_t sequence)
{
    if (sequence < 0)
        return -1;
    std::lock_guard lock(m_lock);
    while (static_cast<std::size_t>(sequence) >= m_numbers.size()) {
        int64_t number = m_numbers.empty() ? m_first : int64_t { m_numbers.back() } + 1;
        while (number <= std::numeric_limits<int32_t>::max() && !IsFree(static_cast<int32_t>(number)))
            ++number;
        if (number > std::numeric_limits<int32_t>::max())
            return -1;
        m_numbers.push_back(static_cast<int32_t>(number));
    }
    return m_numbers[static_cast<std::size_t>(sequence)];
}
