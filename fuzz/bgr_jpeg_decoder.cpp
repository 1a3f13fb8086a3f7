// The console's decoding of the unit's pictures on outside bytes. Byte 0 even: the rest from byte 3 is a
// picture decoded at the smallest scaled size that covers bytes 1 x 2 (0 x 0: full size); odd: the rest from
// byte 1 is a tracking-data record whose crops are decoded. A decoded picture holds its padded BGR rows.
#include "console/BgrJpegDecoder.h"
#include "console/TrackingDataRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// Pictures of more than a few megapixels only slow the fuzzer down.
constexpr int64_t kFuzzPixels = 4'000'000;

void CheckPicture(const BgrPicture& picture)
{
    const int64_t stride = (static_cast<int64_t>(picture.width) * 24 + 31) / 32 * 4;
    if (picture.width < 1 || picture.height < 1 || picture.bits == nullptr || picture.size < stride * picture.height)
        std::abort();
    volatile uint8_t sink = picture.bits[0];
    sink = picture.bits[picture.size - 1];
    (void)sink;
}

void DecodeScaled(BgrJpegDecoder& decoder, const uint8_t* jpeg, int32_t length, int32_t coverWidth, int32_t coverHeight)
{
    int32_t width = 0;
    int32_t height = 0;
    if (!decoder.ReadHeader(jpeg, length, width, height) || static_cast<int64_t>(width) * height > kFuzzPixels)
        return;
    BgrPicture picture;
    if (!decoder.DecodeData(picture, coverWidth, coverHeight))
        return;
    CheckPicture(picture);
    const bool full = coverWidth <= 0 && coverHeight <= 0;
    if (picture.width > width || picture.height > height
        || (full && (picture.width != width || picture.height != height))
        || picture.width < std::min(coverWidth, width) || picture.height < std::min(coverHeight, height))
        std::abort();
}

void DecodeCrops(BgrJpegDecoder& decoder, const uint8_t* bytes, int32_t length)
{
    TrackingDataRecord record;
    if (!ParseTrackingDataRecord(record, bytes, length))
        return;
    const int32_t count = std::clamp(record.m_nItemCount, 0, TrackingDataRecord::kMaxItems);
    for (int32_t i = 0; i < count; ++i) {
        int32_t width = 0;
        int32_t height = 0;
        BgrPicture picture;
        if (decoder.ReadHeader(record.m_pPicture[i], record.m_nPictureSize[i], width, height)
            && static_cast<int64_t>(width) * height <= kFuzzPixels && decoder.DecodeData(picture))
            CheckPicture(picture);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    static BgrJpegDecoder decoder;
    if (data[0] % 2 == 0)
        DecodeScaled(decoder, data + 3, static_cast<int32_t>(size - 3), data[1], data[2]);
    else
        DecodeCrops(decoder, data + 1, static_cast<int32_t>(size - 1));
    return 0;
}
