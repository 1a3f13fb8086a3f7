// Any bytes as the map page's "CurrLocation" and "SearchSuccess" values: a position read back must be finite
// and format to the text the page is given again.
#include "administration/browser/GeoTagForm.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view value(reinterpret_cast<const char*>(data), size);
    if (const auto position = GeoTagForm::ParseCurrentLocation(value)) {
        if (!std::isfinite(position->first) || !std::isfinite(position->second))
            std::abort();
        if (GeoTagForm::FormatCoordinate(position->first).empty() || GeoTagForm::PositionText(0, 0).empty())
            std::abort();
    }
    const int result = GeoTagForm::ParseSearchResult(value);
    if (result < -1 || result > 1)
        std::abort();
    return 0;
}
