#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstddef>
#include <utility>

// Memory the library allocated and handed over (counted texts through char*&, zone arrays), freed with the
// library's own free function when the buffer ends. Pass Out() to the call that fills it.
template <typename T> class LibraryBuffer {
public:
    LibraryBuffer() = default;
    ~LibraryBuffer() { zqvOmbrelixClient_Free(m_data); }
    LibraryBuffer(LibraryBuffer&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_count(std::exchange(other.m_count, 0))
    {
    }
    LibraryBuffer& operator=(LibraryBuffer&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_count, other.m_count);
        return *this;
    }
    LibraryBuffer(const LibraryBuffer&) = delete;
    LibraryBuffer& operator=(const LibraryBuffer&) = delete;

    // The pointer and count a call fills; what the buffer held before is freed first.
    T*& Out()
    {
        zqvOmbrelixClient_Free(std::exchange(m_data, nullptr));
        m_count = 0;
        return m_data;
    }
    int& Count() { return m_count; }

    T* Get() const { return m_data; }
    int CountValue() const { return m_count; }
    // Hands the memory to a new owner, who frees it with the library's function.
    T* Release()
    {
        m_count = 0;
        return std::exchange(m_data, nullptr);
    }

private:
    T* m_data = nullptr;
    int m_count = 0;
};
