#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

// A file written under a temporary name beside its destination. Commit renames it into place; without a
// successful Commit the temporary file is deleted and the destination stays as it was.
class ZqvTempFile {
public:
    ZqvTempFile() = default;
    virtual ~ZqvTempFile();
    ZqvTempFile(const ZqvTempFile&) = delete;
    ZqvTempFile& operator=(const ZqvTempFile&) = delete;

    // Creates the temporary file in the destination's folder; false when it cannot be created.
    bool Create(const std::filesystem::path& destination);
    bool Write(const void* data, std::size_t n);
    // Flushes to the disk, closes and renames over the destination.
    bool Commit();

private:
    void Discard();

    std::filesystem::path m_destination;
    std::filesystem::path m_temporary;
    std::FILE* m_stream = nullptr;
};
