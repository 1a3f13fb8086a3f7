/*
 * Decodes JPEG pictures into BGR through the library handle, either in one call or as a header
 * step followed by a data step, and widens grey pictures to BGR in the decoder's own buffer.
 */
#include "console/BgrJpegDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

std::size_t BgrStride(int32_t width)
{
    // Bits per row are rounded up to whole 32-bit words; for example, width 5 gives 120 bits, (120
    // + 31) / 32 = 4 words, which is 16 bytes.
    return (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
}

} // namespace

void GreyToBgr(std::vector<uint8_t>& destination, const uint8_t* source, int32_t width, int32_t height)
{
    const std::size_t stride = BgrStride(width);
    const auto columns = static_cast<std::size_t>(width);
    destination.resize(stride * static_cast<std::size_t>(height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        const uint8_t* in = source + row * columns;
        uint8_t* out = destination.data() + row * stride;
        // Four bytes stored per pixel, the fourth overwritten by the next pixel; the last pixel by itself.
        std::size_t x = 0;
        for (; x + 1 < columns; ++x) {
            // Multiplying by 0x01010101 repeats the grey byte in all four bytes.
            const uint32_t bgr = in[x] * 0x01010101u;
            std::memcpy(out + 3 * x, &bgr, 4);
        }
        // The last pixel is written byte by byte because a 4-byte store there would pass the row's
        // end when the stride has no padding; for example, width 4 gives a stride of exactly 12.
        if (x < columns)
            out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
        std::fill(out + 3 * columns, out + stride, uint8_t { 0 });
    }
}

BgrJpegDecoder::BgrJpegDecoder()
    : m_handle(zqvJpegLibDecoder_CreateHandle())
{
}

BgrJpegDecoder::~BgrJpegDecoder()
{
    zqvJpegLibDecoder_DestroyHandle(m_handle);
}

bool BgrJpegDecoder::Decode(const uint8_t* jpeg, int32_t length, BgrPicture& picture)
{
    int32_t width = 0;
    int32_t height = 0;
    // The size read from the header is not used here; DecodeData works from the values that
    // ReadHeader stored.
    return ReadHeader(jpeg, length, width, height) && DecodeData(picture);
}

bool BgrJpegDecoder::ReadHeader(const uint8_t* jpeg, int32_t length, int32_t& width, int32_t& height)
{
    int32_t size = 0;
    if (m_handle == nullptr || jpeg == nullptr
        || !zqvJpegLibDecoder_DecodeHeader(m_handle, jpeg, length, width, height, size, m_nComponents))
        return false;
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

bool BgrJpegDecoder::DecodeData(BgrPicture& picture, int32_t coverWidth, int32_t coverHeight)
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t size = 0;
    // Only both values at 0 or below ask for the full size; if one value is positive, both are
    // passed on as given.
    const bool full = coverWidth <= 0 && coverHeight <= 0;
    if (!zqvJpegLibDecoder_ScaleToCover(
            m_handle, full ? m_nWidth : coverWidth, full ? m_nHeight : coverHeight, width, height, size))
        return false;
    uint8_t* pixels = nullptr;
    if (zqvJpegLibDecoder_DecodeData(m_handle, pixels, 1, 1) != 1)
        return false;
    if (m_nComponents == 1) {
        GreyToBgr(m_expansion, pixels, width, height);
        // Grey output points into m_expansion; any other output points at the buffer the library
        // returned.
        picture = { m_expansion.data(), static_cast<int32_t>(m_expansion.size()), width, height };
    } else {
        picture = { pixels, size, width, height };
    }
    return true;
}
