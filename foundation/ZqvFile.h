#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

// Owner of an open file stream.
class ZqvFile {
public:
    ZqvFile() = default;
    virtual ~ZqvFile();
    ZqvFile(const ZqvFile&) = delete;
    ZqvFile& operator=(const ZqvFile&) = delete;

    bool Open(const std::filesystem::path& path, const char* mode);
    void Close();
    std::FILE* Stream() const { return m_stream; }

    // Creates or truncates the file and writes n bytes; returns the bytes written, 0 when it cannot be opened.
    static uint32_t WriteBufferToFile(const std::filesystem::path& path, const void* data, int32_t n);
    // The whole file's bytes; false (bytes unchanged) when it cannot be read or holds more than maxSize bytes.
    static bool ReadWholeFile(const std::filesystem::path& path, std::size_t maxSize, std::vector<uint8_t>& bytes);

private:
    std::FILE* m_stream = nullptr;
};
