/*
 * Reads and writes fixed-width integers and IEEE floats at byte pointers, least significant byte
 * first, whatever the host's byte order. Floats and doubles go through std::bit_cast to the
 * same-size unsigned integer and reuse the integer routines. The caller must supply 2, 4 or 8
 * valid bytes.
 */
#pragma once

#include <cstdint>
#include <bit>

// Explicit little-endian field access for wire and file formats.
namespace le {

inline void PutU32(uint8_t* p, uint32_t v)
{
    // Example: 0x12345678 is stored as 78 56 34 12.
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
// The conversion to unsigned keeps the two's-complement bits, so -1 is stored as FF FF FF FF.
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }
inline void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline uint32_t GetU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
// Converting back to signed is modular since C++20, so FF FF FF FF reads as -1.
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }
inline uint16_t GetU16(const uint8_t* p)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8);
}
inline void PutF32(uint8_t* p, float v) { PutU32(p, std::bit_cast<uint32_t>(v)); }
inline float GetF32(const uint8_t* p) { return std::bit_cast<float>(GetU32(p)); }

inline void PutU64(uint8_t* p, uint64_t v)
{
    // The low word goes first, at p, and the high word at p + 4.
    PutU32(p, static_cast<uint32_t>(v));
    PutU32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline uint64_t GetU64(const uint8_t* p)
{
    return static_cast<uint64_t>(GetU32(p)) | static_cast<uint64_t>(GetU32(p + 4)) << 32;
}
inline int64_t GetI64(const uint8_t* p) { return static_cast<int64_t>(GetU64(p)); }
inline void PutF64(uint8_t* p, double v) { PutU64(p, std::bit_cast<uint64_t>(v)); }
inline double GetF64(const uint8_t* p) { return std::bit_cast<double>(GetU64(p)); }

} // namespace le
