#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The colour lens-shading file: INI text with section Global holding ref_transform, grid_width, grid_height
// and grid, a comma-separated list of grid_width x grid_height x 4 numbers. The unit receives the file's
// bytes unchanged.
namespace LensShadingFile {

// Larger files are refused before they are read.
inline constexpr std::size_t kMaxFileSize = 4u * 1024u * 1024u;
// Each number is read into a buffer of this size (so at most 15 characters), the grid into the other.
inline constexpr int32_t kNumberBufferSize = 16;
inline constexpr int32_t kGridBufferSize = 1048576;

struct Info {
    int32_t refTransform = 0;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    // The grid's non-empty items, counted.
    int32_t gridSize = 0;

    bool operator==(const Info&) const = default;
};

enum class Verdict {
    Accepted,
    // Not an INI text (an empty file).
    Unreadable,
    // A number is missing, 0, or a grid dimension below 0.
    NotParsed,
};

struct Check {
    Verdict verdict = Verdict::Unreadable;
    Info info;
    // Accepted, but the grid does not hold grid_width x grid_height x 4 items.
    bool gridSizeLooksWrong = false;
};

Check Examine(std::string_view bytes);

enum class ReadStatus { Read, Unreadable, TooLarge };
// The file's bytes, when it can be read and holds at most kMaxFileSize bytes.
ReadStatus Read(const std::filesystem::path& path, std::string& bytes);

} // namespace LensShadingFile
