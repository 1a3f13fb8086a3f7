#pragma once

#include "platform/ZqvJpegLib64.h"

#include <cstdint>
#include <vector>

// A decoded picture as the live views take it: 24-bit BGR rows, bottom row first, each padded to a
// multiple of 4 bytes. The bits belong to the decoder until its next Decode.
struct BgrPicture {
    const uint8_t* bits = nullptr;
    int32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Each grey byte written as three equal bytes, rows padded to a multiple of 4 bytes; destination is resized
// to fit. Rows are kept in the order given.
void GreyToBgr(std::vector<uint8_t>& destination, const uint8_t* source, int32_t width, int32_t height);

// One JPEG decoder handle with its expansion buffer for grey pictures. One thread at a time.
class BgrJpegDecoder {
public:
    BgrJpegDecoder();
    ~BgrJpegDecoder();
    BgrJpegDecoder(const BgrJpegDecoder&) = delete;
    BgrJpegDecoder& operator=(const BgrJpegDecoder&) = delete;

    // False, picture untouched, when the header or the data step fails.
    bool Decode(const uint8_t* jpeg, int32_t length, BgrPicture& picture);

    // In two steps: the picture's full size from its header (the bytes must stay unchanged until
    // DecodeData), then the picture at the smallest scaled-down size of the decoder that is at least
    // coverWidth x coverHeight; 0 x 0 gives the full size.
    bool ReadHeader(const uint8_t* jpeg, int32_t length, int32_t& width, int32_t& height);
    bool DecodeData(BgrPicture& picture, int32_t coverWidth = 0, int32_t coverHeight = 0);

private:
    ZqvJpegDecoder* m_handle;
    std::vector<uint8_t> m_expansion;
    // Of the last header read.
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nComponents = 0;
};
