/*
 * Encodes raw pixel buffers to JPEG bytes with one libjpeg-turbo compressor handle, made in the
 * constructor and destroyed in the destructor. Encode does the compression for the public methods:
 * EncodeGrey first checks a one-byte-per-pixel buffer, TestPattern draws banded grey pixels and
 * hands them to EncodeGrey, and GreyPicture fills a flat RGB buffer.
 */
#include "sim/SimJpeg.h"

#include <stdexcept>

#include <turbojpeg.h>

SimJpeg::SimJpeg()
    : m_handle(tjInitCompress())
{
    if (m_handle == nullptr)
        throw std::runtime_error("tjInitCompress failed");
}

SimJpeg::~SimJpeg()
{
    tjDestroy(m_handle);
}

std::vector<uint8_t> SimJpeg::Encode(
    const uint8_t* pixels, int width, int height, int pixelFormat, int subsampling, int quality)
{
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 tells the library that rows are packed back to back; jpeg starts null so the
    // library allocates the output buffer, which must go back through tjFree.
    if (tjCompress2(m_handle, pixels, width, 0, height, pixelFormat, &jpeg, &size, subsampling, quality, TJFLAG_FASTDCT)
        != 0) {
        tjFree(jpeg);
        throw std::runtime_error(tjGetErrorStr2(m_handle));
    }
    std::vector<uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    return bytes;
}

std::vector<uint8_t> SimJpeg::EncodeGrey(const std::vector<uint8_t>& pixels, int width, int height, int quality)
{
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("grey picture size");
    return Encode(pixels.data(), width, height, TJPF_GRAY, TJSAMP_GRAY, quality);
}

std::vector<uint8_t> SimJpeg::TestPattern(int width, int height, int phase)
{
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bands run along x + y, each 64 pixels wide, and cycle through the levels 40, 100,
            // 160 and 220; at x 70, y 0, phase 0 the band is 1, giving 100.
            const int bar = ((x + y + phase) / 64) % 4;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]
                = static_cast<uint8_t>(40 + 60 * bar);
        }
    }
    return EncodeGrey(pixels, width, height);
}

std::vector<uint8_t> SimJpeg::GreyPicture(int width, int height)
{
    const std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 128);
    return Encode(pixels.data(), width, height, TJPF_RGB, TJSAMP_420, 80);
}
