/*
 * Appends integers, floats and texts to a byte vector in little-endian order, lowest byte first,
 * and each writer returns itself so calls can chain. Two free helpers read and overwrite an int32
 * in place.
 */
#include "sim/SimByteWriter.h"

#include <algorithm>
#include <bit>

SimByteWriter& SimByteWriter::U32(uint32_t v)
{
    // For example, 0x01020304 is written as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<uint8_t>(v >> shift));
    return *this;
}

SimByteWriter& SimByteWriter::I64(int64_t v)
{
    const auto u = static_cast<uint64_t>(v);
    // The low word goes first, which keeps the whole 64 bits little-endian.
    U32(static_cast<uint32_t>(u));
    return U32(static_cast<uint32_t>(u >> 32));
}

SimByteWriter& SimByteWriter::F32(float v)
{
    // The bit pattern is written, not a converted value.
    return U32(std::bit_cast<uint32_t>(v));
}

SimByteWriter& SimByteWriter::F64(double v)
{
    return I64(std::bit_cast<int64_t>(v));
}

SimByteWriter& SimByteWriter::Bytes(std::span<const uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

SimByteWriter& SimByteWriter::Zeros(std::size_t n)
{
    m_bytes.insert(m_bytes.end(), n, 0);
    return *this;
}

SimByteWriter& SimByteWriter::Text(std::string_view text, std::size_t width)
{
    // A width of 0 writes nothing. For width 4, "ab" gives 'a' 'b' 0 0 and "abcdef" gives "abc" 0,
    // so any field wider than zero ends in at least one zero byte.
    const std::size_t n = width == 0 ? 0 : std::min(text.size(), width - 1);
    m_bytes.insert(m_bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    return Zeros(width - n);
}

int32_t SimReadI32(std::span<const uint8_t> bytes, std::size_t offset)
{
    uint32_t u = 0;
    for (std::size_t i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(u);
}

void SimWriteI32(std::span<uint8_t> bytes, std::size_t offset, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}
