#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

// Test peers on 127.0.0.0/8: owned descriptors, listeners and whole-buffer transfers.

class ScopedFd {
public:
    explicit ScopedFd(int fd = -1)
        : m_fd(fd)
    {
    }
    ~ScopedFd() { Reset(); }
    ScopedFd(ScopedFd&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    ScopedFd& operator=(ScopedFd&& other) noexcept;
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;

    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }
    void Reset(int fd = -1);

private:
    int m_fd;
};

// Dotted loopback text to a network-order address; anything outside 127.0.0.0/8 aborts the test run.
uint32_t LoopbackAddress(const char* dotted);

// A TCP socket bound to an ephemeral port of a loopback address, listening when backlog >= 0.
class LoopbackListener {
public:
    explicit LoopbackListener(const char* address = "127.0.0.1", int backlog = 16);

    uint32_t Address() const { return m_address; }
    uint16_t Port() const { return m_port; }
    // The next queued connection, or an invalid descriptor after timeoutMs.
    ScopedFd Accept(int timeoutMs = 5000);

private:
    ScopedFd m_fd;
    uint32_t m_address;
    uint16_t m_port = 0;
};

// A listener whose accept queue is full: further connection attempts get no answer.
class FullBacklogListener {
public:
    FullBacklogListener();

    uint32_t Address() const { return m_listener.Address(); }
    uint16_t Port() const { return m_listener.Port(); }

private:
    LoopbackListener m_listener;
    ScopedFd m_queued[8];
};

bool WriteAll(int fd, const void* data, std::size_t n);
bool ReadAll(int fd, void* buffer, std::size_t n);

// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
