#pragma once

// Owns one client handle of the library and destroys it exactly once: on Reset, on assignment of another
// handle, or at the end of its life. Both streams must have been stopped before (the library's rule).
class ClientHandle {
public:
    ClientHandle() = default;
    explicit ClientHandle(void* handle)
        : m_handle(handle)
    {
    }
    ~ClientHandle() { Reset(); }

    ClientHandle(ClientHandle&& other) noexcept
        : m_handle(other.Release())
    {
    }
    ClientHandle& operator=(ClientHandle&& other) noexcept;
    ClientHandle(const ClientHandle&) = delete;
    ClientHandle& operator=(const ClientHandle&) = delete;

    void* Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // Destroys the handle held, if any.
    void Reset(void* handle = nullptr);
    // Gives the handle up without destroying it.
    void* Release();

private:
    void* m_handle = nullptr;
};
