/*
 * Builds a synthetic 1920x1080 BGR picture once and JPEG-encodes it with libjpeg-turbo. The
 * encoded bytes live in a function-local static shared by every caller.
 */
#pragma once

#include <turbojpeg.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

// A 1920x1080 camera-like colour picture for the benchmarks: smooth gradients with fine detail, encoded at
// quality 85 with 4:2:0 subsampling.
inline const std::vector<unsigned char>& TestJpeg()
{
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    // Row bytes are rounded up to a multiple of 4: (1920*24+31)/32*4 = 5760, exactly three bytes a
    // pixel, so rows carry no padding.
    constexpr int kStride = ((kWidth * 24 + 31) / 32) * 4;
    // Built on the first call; if encoding throws, the next call tries again, since C++ leaves the
    // static uninitialised.
    static const std::vector<unsigned char> jpeg = [] {
        std::vector<unsigned char> bgr(static_cast<std::size_t>(kStride) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                unsigned char* pixel = &bgr[static_cast<std::size_t>(y) * kStride + 3 * static_cast<std::size_t>(x)];
                pixel[0] = static_cast<unsigned char>(x / 8 + (x * y) % 7);
                pixel[1] = static_cast<unsigned char>(y / 5 + (x ^ y) % 11);
                pixel[2] = static_cast<unsigned char>((x + y) / 12);
            }
        tjhandle encoder = tjInitCompress();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        if (tjCompress2(encoder, bgr.data(), kWidth, kStride, kHeight, TJPF_BGR, &out, &size, TJSAMP_420, 85, 0) != 0)
            throw std::runtime_error(tjGetErrorStr2(encoder));
        // tjCompress2 allocates the output buffer, so it is copied out and then released with
        // tjFree.
        std::vector<unsigned char> encoded(out, out + size);
        tjFree(out);
        tjDestroy(encoder);
        return encoded;
    }();
    return jpeg;
}
