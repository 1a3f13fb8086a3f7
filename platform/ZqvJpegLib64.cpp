/*
 * Wraps a TurboJPEG decompressor behind a C-style handle that decodes one JPEG picture at a time.
 * Calls go in order: DecodeHeader records the picture and its size, ScaleToCover may then pick a
 * smaller output size, and DecodeData decodes into the handle's own row buffer and forgets the
 * picture, so each decode needs a new DecodeHeader. Rows hold 1 byte per pixel for grey and 3
 * otherwise, with colour rows padded to a multiple of 4 bytes. The returned pixel pointer points
 * into that buffer, so the next DecodeData overwrites it and DestroyHandle frees it.
 */
#include "platform/ZqvJpegLib64.h"

#include <turbojpeg.h>

#include <cstddef>
#include <cstring>
#include <vector>

struct ZqvJpegDecoder {
    tjhandle turbo = nullptr;
    // The picture of the last successful DecodeHeader.
    const uint8_t* jpeg = nullptr;
    int32_t length = 0;
    int32_t fullWidth = 0;
    int32_t fullHeight = 0;
    int32_t width = 0; // the size DecodeData gives
    int32_t height = 0;
    int32_t components = 0;
    int32_t stride = 0;
    // Kept across pictures and only ever grown.
    std::vector<uint8_t> rows;
};

namespace {

constexpr int32_t kRowAlignment = 4;

// A colour width of 5 is 15 bytes, rounded up to 16; a grey width of 5 stays 5.
int32_t RowStride(int32_t width, int32_t components)
{
    return components == 1 ? width : (width * 3 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
}

// With jpeg cleared, ScaleToCover and DecodeData refuse to work until the next successful
// DecodeHeader.
void ForgetPicture(ZqvJpegDecoder& decoder)
{
    decoder.jpeg = nullptr;
    decoder.length = 0;
    decoder.fullWidth = decoder.fullHeight = 0;
    decoder.width = decoder.height = decoder.components = decoder.stride = 0;
}

// TurboJPEG leaves a decompressor whose header read failed unusable for the next picture; a fresh one replaces it.
void ReplaceAfterError(ZqvJpegDecoder& decoder)
{
    tjDestroy(decoder.turbo);
    // If no new decompressor can be made, turbo stays null and every later DecodeHeader is
    // refused.
    decoder.turbo = tjInitDecompress();
}

} // namespace

ZqvJpegDecoder* zqvJpegLibDecoder_CreateHandle()
{
    const tjhandle turbo = tjInitDecompress();
    if (turbo == nullptr)
        return nullptr;
    auto* decoder = new ZqvJpegDecoder;
    decoder->turbo = turbo;
    return decoder;
}

bool zqvJpegLibDecoder_DecodeHeader(ZqvJpegDecoder* handle, const uint8_t* jpeg, int32_t length, int32_t& width,
    int32_t& height, int32_t& decodedSize, int32_t& components)
{
    if (handle == nullptr)
        return false;
    // The old picture is forgotten first, so a failed header leaves nothing that could still be
    // decoded.
    ForgetPicture(*handle);
    if (handle->turbo == nullptr || jpeg == nullptr || length <= 0)
        return false;
    int w = 0;
    int h = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(handle->turbo, jpeg, static_cast<unsigned long>(length), &w, &h, &subsampling, &colourSpace)
        != 0) {
        ReplaceAfterError(*handle);
        return false;
    }
    // The 64-bit product keeps large sizes from overflowing; a size refusal keeps the
    // decompressor, since its header read succeeded.
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxJpegPixels)
        return false;
    // Every colour space other than grey is requested as 3 components.
    const int32_t count = colourSpace == TJCS_GRAY ? 1 : 3;
    const int32_t stride = RowStride(w, count);

    handle->jpeg = jpeg;
    handle->length = length;
    handle->fullWidth = handle->width = w;
    handle->fullHeight = handle->height = h;
    handle->components = count;
    handle->stride = stride;
    width = w;
    height = h;
    decodedSize = stride * h;
    components = count;
    return true;
}

bool zqvJpegLibDecoder_ScaleToCover(
    ZqvJpegDecoder* handle, int32_t minWidth, int32_t minHeight, int32_t& width, int32_t& height, int32_t& decodedSize)
{
    if (handle == nullptr || handle->jpeg == nullptr)
        return false;
    const int32_t fullWidth = handle->fullWidth;
    const int32_t fullHeight = handle->fullHeight;
    int32_t bestWidth = fullWidth;
    int32_t bestHeight = fullHeight;
    int factorCount = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&factorCount);
    // Starting from the full size, this keeps the smallest area among 1/2, 1/4 and 1/8 that still
    // covers both minimums. For example, 4000x3000 with a 900x600 minimum gives 2000x1500, then
    // 1000x750, then 500x375, which is too small, so 1000x750 is kept.
    for (int i = 0; factors != nullptr && i < factorCount; ++i) {
        const tjscalingfactor factor = factors[i];
        // 1/2, 1/4 and 1/8: the reduced transforms that TurboJPEG runs vectorised; the other eighths decode
        // slower than the next larger of these.
        if (factor.num != 1 || (factor.denom != 2 && factor.denom != 4 && factor.denom != 8))
            continue;
        const int32_t w = TJSCALED(fullWidth, factor);
        const int32_t h = TJSCALED(fullHeight, factor);
        if (w >= minWidth && h >= minHeight && int64_t { w } * h < int64_t { bestWidth } * bestHeight) {
            bestWidth = w;
            bestHeight = h;
        }
    }
    // When no factor covers the minimums, the full size stays. The full size is kept, so a later
    // call can choose again from it.
    handle->width = bestWidth;
    handle->height = bestHeight;
    handle->stride = RowStride(bestWidth, handle->components);
    width = bestWidth;
    height = bestHeight;
    decodedSize = handle->stride * bestHeight;
    return true;
}

int32_t zqvJpegLibDecoder_DecodeData(ZqvJpegDecoder* handle, uint8_t*& pixels, int32_t bottomUp, int32_t bgrOrder)
{
    if (handle == nullptr || handle->jpeg == nullptr)
        return 0;
    const auto size = static_cast<std::size_t>(handle->stride) * static_cast<std::size_t>(handle->height);
    if (handle->rows.size() < size)
        handle->rows.resize(size);
    const int format = handle->components == 1 ? TJPF_GRAY : (bgrOrder != 0 ? TJPF_BGR : TJPF_RGB);
    // TJFLAG_LIMITSCANS makes TurboJPEG refuse progressive pictures with too many scans.
    const int flags = TJFLAG_LIMITSCANS | (bottomUp != 0 ? TJFLAG_BOTTOMUP : 0);
    const int result = tjDecompress2(handle->turbo, handle->jpeg, static_cast<unsigned long>(handle->length),
        handle->rows.data(), handle->width, handle->stride, handle->height, format, flags);
    const int32_t width = handle->width;
    const int32_t height = handle->height;
    const int32_t stride = handle->stride;
    // Only colour rows whose 3 * width is not a multiple of 4 have padding bytes to clear.
    const int32_t used = width * handle->components;
    // The picture is forgotten whether or not the decode succeeded.
    ForgetPicture(*handle);
    if (result != 0)
        return 0;
    // The decoder leaves the padding of reused rows as it was.
    for (int32_t row = 0; row < height && used < stride; ++row)
        std::memset(handle->rows.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(stride)
                + static_cast<std::size_t>(used),
            0, static_cast<std::size_t>(stride - used));
    pixels = handle->rows.data();
    return 1;
}

void zqvJpegLibDecoder_DestroyHandle(ZqvJpegDecoder* handle)
{
    // A null handle is ignored.
    if (handle == nullptr)
        return;
    if (handle->turbo != nullptr)
        tjDestroy(handle->turbo);
    delete handle;
}
