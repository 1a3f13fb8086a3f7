#pragma once

#include <cstdint>

// Grey-to-RGB converter for live and record pictures.
class ZqvConvertImage {
public:
    virtual ~ZqvConvertImage() = default;

    // Writes each grey byte three times, rows flipped vertically. False (nothing written) when the
    // destination stride is below 3 x width or a dimension is not positive.
    bool Gray8ToRgb24Flip(const uint8_t* grey, uint8_t* rgb);

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
};
