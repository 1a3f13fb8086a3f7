/*
 * Expands a packed grey image into 24-bit RGB and turns it upside down. The caller sets width,
 * height and stride on the object before calling. The x and y members serve as the loop counters
 * and are left at width and height afterwards.
 */
#include "foundation/ZqvConvertImage.h"

#include <cstddef>

bool ZqvConvertImage::Gray8ToRgb24Flip(const uint8_t* grey, uint8_t* rgb)
{
    // The stride check multiplies in 64 bits so that 3 x width cannot overflow int32.
    if (grey == nullptr || rgb == nullptr || width <= 0 || height <= 0
        || static_cast<int64_t>(stride) < 3 * static_cast<int64_t>(width))
        return false;
    const auto columns = static_cast<std::size_t>(width);
    for (y = 0; y < height; ++y) {
        // Source rows are packed width bytes apart. Target row y takes source row height - 1 - y,
        // so with height 3 row 0 comes from row 2.
        const uint8_t* source = grey + static_cast<std::size_t>(height - 1 - y) * columns;
        uint8_t* target = rgb + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        for (x = 0; x < width; ++x) {
            const auto column = static_cast<std::size_t>(x);
            target[3 * column] = source[column];
            target[3 * column + 1] = source[column];
            target[3 * column + 2] = source[column];
        }
    }
    return true;
}
