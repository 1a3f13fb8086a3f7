#pragma once

#include <cstdint>

// Growable output buffer. Capacity grows in steps of 1024 bytes: by 1024 for writes below 1024 bytes,
// else by the next multiple of 1024 above the write's size.
class ZqvMemFile {
public:
    static constexpr int32_t kInitialCapacity = 1024;

    ZqvMemFile();
    // A fixed buffer that the caller owns; writes past its capacity fail.
    ZqvMemFile(char* fixedBuffer, int32_t capacity);
    virtual ~ZqvMemFile();
    ZqvMemFile(const ZqvMemFile&) = delete;
    ZqvMemFile& operator=(const ZqvMemFile&) = delete;

    bool Write(const void* data, int32_t n);

    const char* Data() const { return m_data; }
    int32_t Capacity() const { return m_capacity; }
    int32_t Length() const { return m_length; }

private:
    char* m_data = nullptr;
    int32_t m_capacity = 0;
    int32_t m_length = 0;
    bool m_growable = true;
};
