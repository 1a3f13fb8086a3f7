#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

// The client's optional text log. Lines start with the local date and time and a level tag; the file moves
// to "<path>.bak" once the bytes written to it reach the size limit, and a new file continues.
class ZqvLogFile {
public:
    enum Level : int32_t { Info = 0, Warning = 1, Error = 2 };
    static constexpr int64_t kSizeLimit = 0x500000;
    static constexpr int32_t kMessageBufferSize = 4096;

    ZqvLogFile() = default;
    virtual ~ZqvLogFile();
    ZqvLogFile(const ZqvLogFile&) = delete;
    ZqvLogFile& operator=(const ZqvLogFile&) = delete;

    // Opens path for appending; an existing file's size counts towards the limit. False when it cannot be
    // opened: the log then writes nothing.
    bool Open(const std::string& path);
    // One line; the message is cut to 4095 bytes. False when there is no file; true also when the level is
    // below the minimum.
    bool Write(int32_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));

private:
    bool RotateLocked();
    void CloseLocked();

    std::mutex m_lock;
    std::string m_path;
    std::FILE* m_file = nullptr;
    int64_t m_size = 0;
    int64_t m_sizeLimit = 0;
    int32_t m_minimumLevel = 0;
    bool m_timeStamps = false;
    char m_message[kMessageBufferSize] = {};
};
