/*
 * Writes files with POSIX write and with a ZqvTempFile that is created, filled and committed in
 * that order.
 */
#include "foundation/FileWriter.h"

#include "foundation/ZqvTempFile.h"

#include <cerrno>

#include <unistd.h>

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            // An interrupted write is retried; any other error ends the loop with false.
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
    ZqvTempFile file;
    // An empty file skips Write but is still created and committed.
    return file.Create(path) && (size == 0 || file.Write(data, size)) && file.Commit();
}
