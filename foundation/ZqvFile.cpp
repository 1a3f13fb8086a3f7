#include "ZqvFile.h"

ZqvFile::~ZqvFile()
{
    Close();
}

bool ZqvFile::Open(const std::filesystem::path& path, const char* mode)
{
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
    if (n <= 0 || data == nullptr)
        return 0;
    return static_cast<uint32_t>(std::fwrite(data, 1, static_cast<std::size_t>(n), file.Stream()));
}
