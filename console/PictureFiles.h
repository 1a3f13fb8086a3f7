#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Picture files: reading a whole file, the 24-bit BMP file layout and its writers, the conversion of a
// record's raw plate picture to BMP, emptying a folder tree.

inline constexpr int32_t kBmpHeaderSize = 54;
// Pictures with more pixels are refused before anything is allocated.
inline constexpr int64_t kMaxBmpPixels = 50'000'000;
// Files larger than this are not read.
inline constexpr std::size_t kMaxReadFileSize = 256u * 1024u * 1024u;

// Bytes per row of a 24-bit BMP: three per pixel, padded to a multiple of 4.
int64_t BmpStride(int64_t width);

// The whole file's bytes; false when it cannot be read or is larger than kMaxReadFileSize.
bool ReadFileToByteArray(const std::filesystem::path& path, std::vector<uint8_t>& bytes);

// Writes a 24-bit BMP file (rows already padded, stored in the order given) through a temporary file.
// 0 without writing when the pixels are missing, the size is below 1 x 1 or too large, or the path is empty;
// else 1, also when the file cannot be written.
int32_t WriteBmpFile(const uint8_t* rows, int32_t width, int32_t height, const std::filesystem::path& path);

// The same BMP file bytes into the array; 0 with the array unchanged for the cases WriteBmpFile refuses.
int32_t MakeBmpBytes(const uint8_t* rows, int32_t width, int32_t height, std::vector<uint8_t>& bytes);

// Replaces a raw picture (u32 width, u32 height, then width x height grey bytes, top row first) by BMP file
// bytes of the same picture, bottom row first. True when it did; an empty array stays empty, and a picture
// with a zero size, too few bytes for its size or too many pixels gives an empty array.
bool RawImageToBmp(std::vector<uint8_t>& bytes);

// The pixel rows of a 24-bit uncompressed BMP file held in memory.
struct BmpPicture {
    const uint8_t* rows = nullptr;
    int32_t width = 0;
    // As in the header: positive for bottom row first, negative for top row first.
    int32_t height = 0;
    int32_t stride = 0;
};

// Checks a BMP file's header against the bytes present: "BM", 24 bits per pixel, no compression, a size
// within kMaxBmpPixels whose rows lie inside the bytes from the pixel offset on. False for anything else.
bool ReadBmpPicture(const uint8_t* bytes, std::size_t size, BmpPicture& picture);

// Deletes every file in the folder and, recursively, in its subfolders; the folders stay. 0 when the folder
// does not exist or cannot be listed, else 1. Links are deleted, never followed.
int32_t DeleteFolderFiles(const std::filesystem::path& folder);
