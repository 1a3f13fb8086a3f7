#pragma once

#include <cstdint>

// The JPEG decoder behind the live views, the record pictures and the list thumbnails (libjpeg-turbo).
// One handle per thread; a handle decodes one picture at a time.

struct ZqvJpegDecoder;

// Pictures whose declared width x height exceeds this are refused before anything is allocated.
inline constexpr int64_t kMaxJpegPixels = 50'000'000;

ZqvJpegDecoder* zqvJpegLibDecoder_CreateHandle();

// Reads the picture's header. True when the picture can be decoded: width and height in pixels, the size in
// bytes of the rows DecodeData gives, and the number of components (1 for a grey picture, else 3). The
// handle keeps the pointer: the bytes must stay unchanged until DecodeData has run.
bool zqvJpegLibDecoder_DecodeHeader(ZqvJpegDecoder* handle, const uint8_t* jpeg, int32_t length, int32_t& width,
    int32_t& height, int32_t& decodedSize, int32_t& components);

// After a successful DecodeHeader: makes DecodeData give the picture at the smallest of the decoder's fast
// scaled-down sizes (DCT scaling by 1/2, 1/4 or 1/8) that is at least minWidth x minHeight, or at full size
// when none is. width, height and decodedSize tell the size DecodeData will give. False without a picture.
bool zqvJpegLibDecoder_ScaleToCover(
    ZqvJpegDecoder* handle, int32_t minWidth, int32_t minHeight, int32_t& width, int32_t& height, int32_t& decodedSize);

// Decodes the picture of the last successful DecodeHeader; 1 on success, else 0. pixels points to the rows,
// owned by the handle until its next use: one byte per pixel and width bytes per row for a grey picture,
// else three bytes per pixel with each row padded with zero bytes to a multiple of 4 bytes. bottomUp 1 puts
// the bottom row first (device-independent bitmap order); bgrOrder 1 gives blue-green-red, 0 red-green-blue.
int32_t zqvJpegLibDecoder_DecodeData(ZqvJpegDecoder* handle, uint8_t*& pixels, int32_t bottomUp, int32_t bgrOrder);

void zqvJpegLibDecoder_DestroyHandle(ZqvJpegDecoder* handle);
