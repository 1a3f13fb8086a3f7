#include "FileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Attempts at finding an unused temporary name before giving up.
constexpr int kMaxTemporaryNameAttempts = 100;

std::atomic<unsigned> g_temporaryCounter { 0 };

// Opens a new temporary file beside path; -1 when none can be created.
int CreateTemporaryBeside(const std::filesystem::path& path, std::string& temporary)
{
    for (int attempt = 0; attempt < kMaxTemporaryNameAttempts; ++attempt) {
        temporary = path.string() + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(g_temporaryCounter++);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size)
{
    if (path.empty() || (data == nullptr && size > 0))
        return false;
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, data, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}
