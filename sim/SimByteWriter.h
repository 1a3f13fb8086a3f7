#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Little-endian byte builder for the simulated unit's wire bytes, written from the protocol tables
// independently of the code under test.
class SimByteWriter {
public:
    SimByteWriter& I32(int32_t v) { return U32(static_cast<uint32_t>(v)); }
    SimByteWriter& U32(uint32_t v);
    SimByteWriter& I64(int64_t v);
    SimByteWriter& F32(float v);
    SimByteWriter& F64(double v);
    SimByteWriter& Bytes(std::span<const uint8_t> bytes);
    SimByteWriter& Zeros(std::size_t n);
    // A text in a zero-filled field of width bytes; a longer text is cut to width - 1.
    SimByteWriter& Text(std::string_view text, std::size_t width);

    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& View() const { return m_bytes; }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// Read and overwrite an int32 at offset; the caller guarantees four bytes there.
int32_t SimReadI32(std::span<const uint8_t> bytes, std::size_t offset);
void SimWriteI32(std::span<uint8_t> bytes, std::size_t offset, int32_t v);
