#pragma once

#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <vector>

// A console-owned copy of a live frame: the header fields of both picture blocks and both JPEG pictures.
struct VideoFrameCopy {
    struct Picture {
        ZqvVideoFrameBlock fields {}; // data, length and capacity unused: the bytes are below
        std::vector<uint8_t> bytes;
    };
    int32_t valid = 1;
    Picture infrared;
    Picture colour;
};

// Copies every header field and both pictures; a buffer grows only when a picture is larger than it, so
// copies stop allocating once the buffers have reached the picture sizes. False, destination unchanged,
// for a picture whose length is negative or whose data is missing.
bool CopyVideoFrame(VideoFrameCopy& destination, const ZqvVideoFrame& source);
