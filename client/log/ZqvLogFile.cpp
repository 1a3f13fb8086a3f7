/*
 * Appends time-stamped, level-tagged lines to one text file under a mutex and rotates that file by
 * size. Open sets the path, the byte count and the defaults. Each Write checks the count against
 * the limit before it formats anything, rotating first when the limit is reached, and then adds
 * the bytes fprintf reports. The Locked helpers run inside the locked public methods or in the
 * destructor.
 */
#include "client/log/ZqvLogFile.h"

#include <cstdarg>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

// Room for the time stamp "[YYYY/MM/DD hh:mm:ss] " with six fields of any int value.
constexpr std::size_t kStampSize = 80;

// Any level other than Warning or Error, including negative values and values above 2, gets the
// Info tag.
const char* LevelTag(int32_t level)
{
    switch (level) {
    case ZqvLogFile::Warning:
        return "[Warning]: ";
    case ZqvLogFile::Error:
        return "[Error]: ";
    default:
        return "[Info]: ";
    }
}

} // namespace

ZqvLogFile::~ZqvLogFile()
{
    CloseLocked();
}

bool ZqvLogFile::Open(const std::string& path)
{
    std::lock_guard guard(m_lock);
    CloseLocked();
    m_file = std::fopen(path.c_str(), "a");
    if (m_file == nullptr)
        return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // When the size cannot be read the count starts at -1, so rotation waits for one byte more
    // than the limit.
    m_size = error ? -1 : static_cast<int64_t>(size);
    m_sizeLimit = kSizeLimit;
    m_minimumLevel = 0;
    m_timeStamps = true;
    m_path = path;
    return true;
}

bool ZqvLogFile::Write(int32_t level, const char* format, ...)
{
    std::lock_guard guard(m_lock);
    if (m_file == nullptr)
        return false;
    if (level < m_minimumLevel)
        return true;
    // The check comes before the line is written, so a line can carry the file past the limit: at
    // 5242880 (0x500000) the limit, a file at 5242870 bytes takes a 40-byte line to 5242910, and
    // the next Write rotates first.
    if (m_size >= m_sizeLimit && !RotateLocked())
        return false;

    char stamp[kStampSize] = {};
    if (m_timeStamps) {
        const std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        std::snprintf(stamp, sizeof stamp, "[%04d/%02d/%02d %02d:%02d:%02d] ", local.tm_year + 1900, local.tm_mon + 1,
            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    }
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(m_message, sizeof m_message, format, arguments);
    va_end(arguments);

    const int written = std::fprintf(m_file, "%s%s%s\n", stamp, LevelTag(level), m_message);
    std::fflush(m_file);
    // A failed fprintf returns a negative count, which is not added to the size.
    if (written > 0)
        m_size += written;
    return true;
}

// Moves the file to the backup name and starts a new one. When the move fails the live file is reopened for
// appending, never truncated, and the next line tries again.
bool ZqvLogFile::RotateLocked()
{
    std::fclose(m_file);
    const std::string backup = m_path + ".bak";
    const bool moved = std::rename(m_path.c_str(), backup.c_str()) == 0;
    m_file = std::fopen(m_path.c_str(), moved ? "w" : "a");
    if (m_file == nullptr)
        return false;
    if (moved)
        m_size = 0;
    return true;
}

void ZqvLogFile::CloseLocked()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}
