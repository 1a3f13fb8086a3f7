// The record list's handling of outside bytes: a plate picture (BMP file bytes) fitted into a thumbnail box
// whose size the first two bytes give, and the list's comparison of two cell texts split at the first NUL.
#include "console/PictureFiles.h"
#include "console/records/ReportCompare.h"
#include "console/records/ThumbnailFitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t boxWidth = 1 + data[0];
    const int32_t boxHeight = 1 + data[1];
    const std::vector<uint8_t> bytes(data + 2, data + size);
    ThumbnailFitter fitter;
    if (fitter.FitBmp(bytes, boxWidth, boxHeight)
        && fitter.Output().size() != static_cast<std::size_t>(BmpStride(boxWidth) * boxHeight))
        std::abort();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\0');
    const std::string_view a = text.substr(0, split);
    const std::string_view b = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    const int forward = CompareItems(a, b);
    const int backward = CompareItems(b, a);
    if ((forward > 0 && backward >= 0) || (forward < 0 && backward <= 0) || (forward == 0 && backward != 0))
        std::abort();
    if (CompareCells(a, a, "", "") != 0)
        std::abort();
    return 0;
}
