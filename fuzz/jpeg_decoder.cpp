// The JPEG decoder on outside bytes: a header that passes stays within the pixel cap, and decoded rows are
// read to their last byte.
#include "platform/ZqvJpegLib64.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    // Pictures of more than a few megapixels only slow the fuzzer down; the cap itself is tested elsewhere.
    constexpr int64_t kFuzzPixels = 4'000'000;
    const std::vector<uint8_t> input(data, data + size);
    ZqvJpegDecoder* decoder = zqvJpegLibDecoder_CreateHandle();
    int32_t width = 0;
    int32_t height = 0;
    int32_t decodedSize = 0;
    int32_t components = 0;
    if (zqvJpegLibDecoder_DecodeHeader(
            decoder, input.data(), static_cast<int32_t>(input.size()), width, height, decodedSize, components)) {
        if (width < 1 || height < 1 || static_cast<int64_t>(width) * height > kMaxJpegPixels
            || (components != 1 && components != 3) || decodedSize < width * height * components)
            std::abort();
        uint8_t* pixels = nullptr;
        if (static_cast<int64_t>(width) * height <= kFuzzPixels
            && zqvJpegLibDecoder_DecodeData(decoder, pixels, 1, 1) == 1) {
            volatile uint8_t sink = pixels[0];
            sink = pixels[decodedSize - 1];
            (void)sink;
        }
    }
    zqvJpegLibDecoder_DestroyHandle(decoder);
    return 0;
}
