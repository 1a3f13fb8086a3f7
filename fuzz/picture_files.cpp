// The picture helpers on outside bytes: a raw plate picture turned into a BMP and a BMP header checked
// against the bytes present; the rows found are read to their last byte.
#include "console/PictureFiles.h"

#include "foundation/ZqvLittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + size);

    BmpPicture picture;
    if (ReadBmpPicture(input.data(), input.size(), picture)) {
        const int64_t rows = picture.height < 0 ? -static_cast<int64_t>(picture.height) : picture.height;
        const int64_t bytes = static_cast<int64_t>(picture.stride) * rows;
        const uint8_t* end = input.data() + input.size();
        if (picture.rows < input.data() || bytes > end - picture.rows || picture.stride < 3 * picture.width)
            std::abort();
        volatile uint8_t sink = picture.rows[0];
        sink = picture.rows[bytes - 1];
        (void)sink;
    }

    std::vector<uint8_t> raw = input;
    if (RawImageToBmp(raw)) {
        const int32_t width = le::GetI32(raw.data() + 18);
        const int32_t height = le::GetI32(raw.data() + 22);
        if (width < 1 || height < 1
            || raw.size() != static_cast<size_t>(kBmpHeaderSize + BmpStride(width) * static_cast<int64_t>(height))
            || static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > input.size() - 8)
            std::abort();
        BmpPicture converted;
        if (!ReadBmpPicture(raw.data(), raw.size(), converted))
            std::abort();
    } else if (!raw.empty()) {
        std::abort();
    }
    return 0;
}
