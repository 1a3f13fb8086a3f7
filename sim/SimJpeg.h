#pragma once

#include <cstdint>
#include <vector>

// Test pictures encoded with libjpeg-turbo.
class SimJpeg {
public:
    SimJpeg();
    ~SimJpeg();
    SimJpeg(const SimJpeg&) = delete;
    SimJpeg& operator=(const SimJpeg&) = delete;

    // Grey pixels, width x height, top row first, as a one-component JPEG.
    std::vector<uint8_t> EncodeGrey(const std::vector<uint8_t>& pixels, int width, int height, int quality = 80);
    // A pattern of diagonal bars shifted by phase pixels, as a one-component JPEG (the infrared picture).
    std::vector<uint8_t> TestPattern(int width, int height, int phase);
    // An even grey picture as a three-component JPEG (the colour picture).
    std::vector<uint8_t> GreyPicture(int width, int height);

private:
    std::vector<uint8_t> Encode(
        const uint8_t* pixels, int width, int height, int pixelFormat, int subsampling, int quality);

    void* m_handle;
};
