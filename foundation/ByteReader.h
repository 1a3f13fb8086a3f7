#pragma once

#include "foundation/ZqvLittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads little-endian fields from a buffer and never past its end: a read that does not fit fails and
// leaves the position where it was.
class ByteReader {
public:
    ByteReader(const uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(data != nullptr ? size : 0)
    {
    }

    std::size_t Position() const { return m_position; }
    std::size_t Remaining() const { return m_size - m_position; }

    // The next n bytes (null when fewer remain); the position moves past them.
    const uint8_t* Take(std::size_t n)
    {
        if (n > Remaining())
            return nullptr;
        const uint8_t* p = m_data + m_position;
        m_position += n;
        return p;
    }

    bool ReadBytes(void* out, std::size_t n)
    {
        const uint8_t* p = Take(n);
        if (p != nullptr && n > 0)
            std::memcpy(out, p, n);
        return p != nullptr;
    }
    bool ReadU32(uint32_t& value) { return Read(value, 4, le::GetU32); }
    bool ReadI32(int32_t& value) { return Read(value, 4, le::GetI32); }
    bool ReadI64(int64_t& value) { return Read(value, 8, le::GetI64); }
    bool ReadF32(float& value) { return Read(value, 4, le::GetF32); }
    bool ReadF64(double& value) { return Read(value, 8, le::GetF64); }

private:
    template <typename T, typename Get> bool Read(T& value, std::size_t n, Get get)
    {
        const uint8_t* p = Take(n);
        if (p != nullptr)
            value = get(p);
        return p != nullptr;
    }

    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};
