/*
 * Appends bytes to either a heap buffer that grows or a caller-owned fixed buffer. m_growable, set
 * by the constructor used, decides whether the block is freed and whether Write may reallocate it.
 */
#include "foundation/ZqvMemFile.h"

#include <cstdlib>
#include <cstring>
#include <new>

ZqvMemFile::ZqvMemFile()
    : m_data(static_cast<char*>(std::malloc(kInitialCapacity)))
    , m_capacity(kInitialCapacity)
{
    // The default buffer must exist, so failure throws rather than leaving a null block.
    if (m_data == nullptr)
        throw std::bad_alloc();
}

ZqvMemFile::ZqvMemFile(char* fixedBuffer, int32_t capacity)
    : m_data(fixedBuffer)
    , m_capacity(capacity > 0 ? capacity : 0)
    , m_growable(false)
{
}

ZqvMemFile::~ZqvMemFile()
{
    if (m_growable)
        std::free(m_data);
}

bool ZqvMemFile::Write(const void* data, int32_t n)
{
    // A fixed buffer given as null can never take data, even zero bytes.
    if (n < 0 || (m_data == nullptr && !m_growable))
        return false;
    // Both values are non-negative int32, so this subtraction cannot overflow.
    if (m_capacity - m_length < n) {
        if (!m_growable)
            return false;
        // Example: a 100-byte write adds 1024, and a 3000-byte write adds (2 + 1) << 10 = 3072.
        const int64_t step = n < 1024 ? 1024 : (static_cast<int64_t>(n >> 10) + 1) << 10;
        const int64_t newCapacity = static_cast<int64_t>(m_capacity) + step;
        if (newCapacity > INT32_MAX)
            return false;
        // realloc moves large blocks by remapping pages instead of copying them.
        auto* grown = static_cast<char*>(std::realloc(m_data, static_cast<std::size_t>(newCapacity)));
        // On failure the old block and its contents stay as they were.
        if (grown == nullptr)
            return false;
        m_data = grown;
        m_capacity = static_cast<int32_t>(newCapacity);
    }
    // Zero-byte writes succeed without touching data, which may then be null.
    if (n > 0)
        std::memcpy(m_data + m_length, data, static_cast<std::size_t>(n));
    m_length += n;
    return true;
}
