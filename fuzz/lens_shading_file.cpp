// Any bytes as a lens-shading file. An accepted file has its numbers set, and its grid count fits the text.
#include "settings/maintenance/LensShadingFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LensShadingFile::Check check = LensShadingFile::Examine(bytes);
    const LensShadingFile::Info& info = check.info;
    // A rejected file must leave the grid count at zero and must not raise the grid-size warning,
    // because the warning only means something for a file that was otherwise accepted.
    if (check.verdict != LensShadingFile::Verdict::Accepted) {
        if (info.gridSize != 0 || check.gridSizeLooksWrong)
            std::abort();
        return 0;
    }
    if (info.refTransform == 0 || info.gridWidth <= 0 || info.gridHeight <= 0 || info.gridSize < 0)
        std::abort();
    // Each grid value after the first needs a comma in the check below, so a count of n needs at
    // least n-1 commas and at least n bytes; for "1,2,3" there are two commas, so the count may be
    // at most 3.
    const auto commas = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), ','));
    if (static_cast<std::size_t>(info.gridSize) > commas + 1 || static_cast<std::size_t>(info.gridSize) > size)
        std::abort();
    // The warning must be set exactly when the count differs from width times height times 4,
    // computed in 64 bits so the product cannot overflow; for width 3 and height 2 only a count of
    // 24 clears it.
    if (check.gridSizeLooksWrong != (info.gridSize != int64_t { info.gridWidth } * info.gridHeight * 4))
        std::abort();
    return 0;
}
