/*
 * Writes a file under a hidden name in its destination's folder and renames it over the
 * destination on Commit, so the destination holds either the old content or the complete new file.
 * Discard, run by Create, by a failed Commit and by the destructor, closes and deletes an
 * unfinished temporary file.
 */
#include "foundation/ZqvTempFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::atomic<uint32_t> g_nextTemporary { 0 };
constexpr int kCreateAttempts = 16;

} // namespace

ZqvTempFile::~ZqvTempFile()
{
    Discard();
}

bool ZqvTempFile::Create(const std::filesystem::path& destination)
{
    Discard();
    if (!destination.has_filename())
        return false;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::filesystem::path temporary = destination;
        // The process id and a shared counter keep writers apart, as in ".a.cfg.4120.7.part";
        // O_EXCL means an existing file is never reused, and each of up to 16 attempts tries a new
        // name.
        temporary.replace_filename("." + destination.filename().string() + "." + std::to_string(getpid()) + "."
            + std::to_string(g_nextTemporary.fetch_add(1)) + ".part");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        m_stream = ::fdopen(fd, "wb");
        if (m_stream == nullptr) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        m_destination = destination;
        m_temporary = std::move(temporary);
        return true;
    }
    return false;
}

bool ZqvTempFile::Write(const void* data, std::size_t n)
{
    return m_stream != nullptr && std::fwrite(data, 1, n, m_stream) == n;
}

bool ZqvTempFile::Commit()
{
    if (m_stream == nullptr)
        return false;
    const bool flushed = std::fflush(m_stream) == 0 && ::fsync(::fileno(m_stream)) == 0;
    const bool closed = std::fclose(m_stream) == 0 && flushed;
    // Cleared before the rename so Discard does not close the stream a second time.
    m_stream = nullptr;
    if (!closed || std::rename(m_temporary.c_str(), m_destination.c_str()) != 0) {
        Discard();
        return false;
    }
    // Cleared so the destructor's Discard does not delete the file that now carries the
    // destination name.
    m_temporary.clear();
    return true;
}

void ZqvTempFile::Discard()
{
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}
