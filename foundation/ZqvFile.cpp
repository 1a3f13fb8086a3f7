/*
 * Wraps a C stdio stream that is closed when the owner is destroyed. The two static helpers each
 * open a local ZqvFile, so the file is closed on every return path.
 */
#include "foundation/ZqvFile.h"

namespace {

constexpr std::size_t kReadChunk = 64u * 1024u;

} // namespace

ZqvFile::~ZqvFile()
{
    Close();
}

bool ZqvFile::Open(const std::filesystem::path& path, const char* mode)
{
    // Any earlier stream is closed first, so one object never holds two.
    Close();
    m_stream = std::fopen(path.c_str(), mode);
    return m_stream != nullptr;
}

void ZqvFile::Close()
{
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
}

uint32_t ZqvFile::WriteBufferToFile(const std::filesystem::path& path, const void* data, int32_t n)
{
    ZqvFile file;
    if (!file.Open(path, "wb"))
        return 0;
    // The file is already created or truncated here, so a zero-length or null write leaves it
    // empty.
    if (n <= 0 || data == nullptr)
        return 0;
    // The count can be below n when fwrite stops early.
    return static_cast<uint32_t>(std::fwrite(data, 1, static_cast<std::size_t>(n), file.Stream()));
}

bool ZqvFile::ReadWholeFile(const std::filesystem::path& path, std::size_t maxSize, std::vector<uint8_t>& bytes)
{
    ZqvFile file;
    if (!file.Open(path, "rb"))
        return false;
    std::vector<uint8_t> content;
    // Reads in 64 KiB pieces held on the stack.
    uint8_t chunk[kReadChunk];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.Stream());
        if (got == 0)
            break;
        // The limit is checked before appending, so content never grows past maxSize.
        if (content.size() + got > maxSize)
            return false;
        content.insert(content.end(), chunk, chunk + got);
    }
    if (std::ferror(file.Stream()) != 0)
        return false;
    // Swapping in only on success leaves bytes untouched on every false return. An empty file
    // succeeds with no bytes.
    bytes.swap(content);
    return true;
}
