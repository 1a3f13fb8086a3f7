#pragma once

#include <cstdint>
#include <string>

// The overview-image resizing triple (enable, width, JPEG quality) and its edit texts.
struct ResizeOverviewImageForm {
    struct Values {
        int32_t enable = 0;
        int32_t width = 0;
        int32_t quality = 0;
    };

    // The problem text for the fields (empty texts while enabled), else empty.
    static std::string Check(bool enabled, const std::string& width, const std::string& quality);
    // The triple to send: the leading numbers of the texts.
    static Values Read(bool enabled, const std::string& width, const std::string& quality);
};

namespace ResizeOverviewImageTexts {
inline constexpr const char* kEnterWidth = "Please enter recomend width.";
inline constexpr const char* kEnterQuality = "Please enter jpeg quality.";
inline constexpr const char* kSetFailed = "Set resize overview image fail.";
} // namespace ResizeOverviewImageTexts
