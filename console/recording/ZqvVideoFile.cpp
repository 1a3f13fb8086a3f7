/*
 * Writes an MJPEG recording file. Create makes a new file and writes a header with a frame count
 * of zero. WriteFrame appends each frame header and picture in one vectored write. Close rewrites
 * the header at offset 0 with the final count. m_end tracks where the last whole frame ends, so a
 * failed append can be cut back to it. The two helpers loop over short and interrupted writes
 * until every byte is down.
 */
#include "console/recording/ZqvVideoFile.h"

#include "foundation/ZqvLittleEndian.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string Reason(const std::string& what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// Writes the iovecs whole; false with errno set (ENOSPC for a write that stopped short without one).
bool WriteVectors(int fd, iovec* vectors, int count)
{
    // A short write leaves the rest for the next pass. For example, with vectors of 20 and 1000
    // bytes and 520 written, the first vector is dropped and the second resumes 500 bytes in with
    // 500 left. Zero-length vectors are dropped by the same loop.
    while (count > 0) {
        const ssize_t written = writev(fd, vectors, count);
        if (written < 0) {
            // An interrupted call wrote nothing, so it is retried unchanged.
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        auto left = static_cast<std::size_t>(written);
        while (count > 0 && left >= vectors->iov_len) {
            left -= vectors->iov_len;
            ++vectors;
            --count;
        }
        if (count > 0) {
            vectors->iov_base = static_cast<uint8_t*>(vectors->iov_base) + left;
            vectors->iov_len -= left;
        }
    }
    return true;
}

bool WriteAt(int fd, const uint8_t* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        // Each pass writes what is left at the matching offset. pwrite leaves the descriptor's own
        // offset untouched.
        const ssize_t written = pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

} // namespace

std::array<uint8_t, kVideoFileHeaderSize> VideoFileHeader(uint32_t frames)
{
    // All other header bytes start at zero. The fields set below are the same in every file,
    // except the count.
    std::array<uint8_t, kVideoFileHeaderSize> header {};
    le::PutU32(header.data() + kVideoFileFrameCountAt, frames);
    std::memset(header.data() + 8, 0xFF, 8);
    le::PutU32(header.data() + 16, 30);
    return header;
}

ZqvVideoFile::~ZqvVideoFile()
{
    std::string ignored;
    Close(ignored);
}

bool ZqvVideoFile::Create(const std::filesystem::path& path, std::string& error)
{
    std::string ignored;
    // Closing first finishes any file still open, writing its frame count.
    Close(ignored);
    // O_EXCL makes this fail rather than reuse an existing file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // errno is saved at once, before string building, close or unlink can change it.
        const int code = errno;
        error = Reason("Cannot create " + path.string(), code);
        return false;
    }
    auto header = VideoFileHeader(0);
    iovec vector { header.data(), header.size() };
    if (!WriteVectors(fd, &vector, 1)) {
        const int code = errno;
        error = Reason("Cannot write " + path.string(), code);
        ::close(fd);
        unlink(path.c_str());
        return false;
    }
    // The members change only after the header is down, so a failed Create leaves the object
    // closed.
    m_fd = fd;
    m_path = path;
    m_frames = 0;
    m_end = static_cast<int64_t>(header.size());
    return true;
}

bool ZqvVideoFile::WriteFrame(const uint8_t* jpeg, uint32_t length, std::string& error)
{
    if (m_fd < 0) {
        error = "No open file";
        return false;
    }
    uint8_t frameHeader[kVideoFrameHeaderSize] = {};
    le::PutU32(frameHeader, length);
    iovec vectors[2] = { { frameHeader, sizeof frameHeader }, { const_cast<uint8_t*>(jpeg), length } };
    // An empty picture writes only the 20-byte frame header.
    if (!WriteVectors(m_fd, vectors, length > 0 ? 2 : 1)) {
        const int code = errno;
        error = Reason("Cannot write " + m_path.string(), code);
        // The descriptor is not in append mode, so after the cut the offset must also return to
        // m_end. Otherwise the next frame would land past the end and leave a gap.
        if (ftruncate(m_fd, m_end) != 0 || lseek(m_fd, m_end, SEEK_SET) < 0) {
            const int cutCode = errno;
            error += "; " + Reason("cannot cut it back to its last whole frame", cutCode);
        }
        return false;
    }
    // Example: after Create m_end is 1044, and a 5000-byte picture moves it to 1044 + 20 + 5000 =
    // 6064.
    m_end += static_cast<int64_t>(sizeof frameHeader + length);
    ++m_frames;
    return true;
}

bool ZqvVideoFile::Close(std::string& error)
{
    if (m_fd < 0)
        return true;
    const auto header = VideoFileHeader(m_frames);
    // pwrite does not move the append position, and the header size never changes, so the frames
    // after it stay in place.
    bool ok = WriteAt(m_fd, header.data(), header.size(), 0);
    if (!ok) {
        const int code = errno;
        error = Reason("Cannot write the frame count of " + m_path.string(), code);
    }
    // A close error replaces the message only when the count was written, so the first failure is
    // the one reported.
    if (::close(m_fd) != 0 && ok) {
        const int code = errno;
        error = Reason("Cannot close " + m_path.string(), code);
        ok = false;
    }
    // m_path and m_frames are kept, so Path and Frames still describe the closed file.
    m_fd = -1;
    return ok;
}
