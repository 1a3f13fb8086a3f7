/*
 * Builds, checks and converts 24-bit uncompressed BMP files held in memory, reads whole files with
 * a size cap and empties folder trees. BmpFileSize is the one size gate: MakeBmpBytes,
 * RawImageToBmp and ReadBmpPicture all refuse a picture when it returns 0, so the pixel cap
 * applies before anything is allocated. PutBmpHeader writes the 54-byte header shared by the
 * writer and the raw converter, leaving every field it does not set, compression among them, at
 * zero. WriteBmpFile builds the whole file in memory first and only then hands it to the atomic
 * writer.
 */
#include "console/PictureFiles.h"

#include "foundation/FileWriter.h"
#include "foundation/ZqvConvertImage.h"
#include "foundation/ZqvFile.h"
#include "foundation/ZqvLittleEndian.h"

#include <cstring>
#include <system_error>

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kBitsPerPixel = 24;
constexpr std::size_t kRawHeaderSize = 8;

// Offsets in the BMP file header.
constexpr std::size_t kOffFileSize = 2;
constexpr std::size_t kOffPixelOffset = 10;
constexpr std::size_t kOffInfoSize = 14;
constexpr std::size_t kOffWidth = 18;
constexpr std::size_t kOffHeight = 22;
constexpr std::size_t kOffPlanes = 26;
constexpr std::size_t kOffBitCount = 28;
constexpr std::size_t kOffCompression = 30;

// Size in bytes of the BMP file of a width x |height| picture; 0 when the size is refused.
uint64_t BmpFileSize(int64_t width, int64_t height)
{
    // The product is formed only after each side has passed the cap, so it cannot overflow int64.
    // Both sides can still pass while their product fails: 10000 x 6000 is 60 million pixels and
    // is refused.
    if (width < 1 || height < 1 || width > kMaxBmpPixels || height > kMaxBmpPixels || width * height > kMaxBmpPixels)
        return 0;
    // Header plus padded rows: width 3 has a stride of 12, so a 3 x 2 picture is 54 + 24 = 78
    // bytes.
    return kBmpHeaderSize + static_cast<uint64_t>(BmpStride(width)) * static_cast<uint64_t>(height);
}

void PutBmpHeader(uint8_t* out, int32_t width, int32_t height, uint32_t fileSize)
{
    std::memset(out, 0, kBmpHeaderSize);
    out[0] = 'B';
    out[1] = 'M';
    le::PutU32(out + kOffFileSize, fileSize);
    le::PutU32(out + kOffPixelOffset, kBmpHeaderSize);
    le::PutU32(out + kOffInfoSize, kInfoHeaderSize);
    le::PutI32(out + kOffWidth, width);
    le::PutI32(out + kOffHeight, height);
    le::PutU16(out + kOffPlanes, 1);
    le::PutU16(out + kOffBitCount, kBitsPerPixel);
}

} // namespace

int64_t BmpStride(int64_t width)
{
    // Rounds the row's bits up to a 32-bit boundary: width 1 gives (24 + 31) / 32 * 4 = 4 bytes,
    // and width 4 gives 12 with no padding.
    return (width * 24 + 31) / 32 * 4;
}

bool ReadFileToByteArray(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    return ZqvFile::ReadWholeFile(path, kMaxReadFileSize, bytes);
}

int32_t MakeBmpBytes(const uint8_t* rows, int32_t width, int32_t height, std::vector<uint8_t>& bytes)
{
    const uint64_t fileSize = BmpFileSize(width, height);
    if (rows == nullptr || fileSize == 0)
        return 0;
    bytes.resize(static_cast<std::size_t>(fileSize));
    PutBmpHeader(bytes.data(), width, height, static_cast<uint32_t>(fileSize));
    // Copies exactly stride x height bytes from rows, so the caller must supply that many, padding
    // included.
    std::memcpy(bytes.data() + kBmpHeaderSize, rows, static_cast<std::size_t>(fileSize) - kBmpHeaderSize);
    return 1;
}

int32_t WriteBmpFile(const uint8_t* rows, int32_t width, int32_t height, const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    if (path.empty() || MakeBmpBytes(rows, width, height, bytes) == 0)
        return 0;
    WriteFileAtomically(path, bytes.data(), bytes.size());
    return 1;
}

bool RawImageToBmp(std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return false;
    // A buffer shorter than the 8-byte prefix yields a zero width, which BmpFileSize refuses, so
    // such input ends up cleared.
    const uint32_t width = bytes.size() >= kRawHeaderSize ? le::GetU32(bytes.data()) : 0;
    const uint32_t height = bytes.size() >= kRawHeaderSize ? le::GetU32(bytes.data() + 4) : 0;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    const uint64_t fileSize = BmpFileSize(width, height);
    // The subtraction cannot wrap: a nonzero fileSize means the width was read, so the buffer
    // holds at least the 8-byte prefix.
    if (fileSize == 0 || pixels > bytes.size() - kRawHeaderSize) {
        bytes.clear();
        return false;
    }
    std::vector<uint8_t> bmp(static_cast<std::size_t>(fileSize));
    PutBmpHeader(
        bmp.data(), static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<uint32_t>(fileSize));
    ZqvConvertImage converter;
    converter.width = static_cast<int32_t>(width);
    converter.height = static_cast<int32_t>(height);
    converter.stride = static_cast<int32_t>(BmpStride(width));
    // The destination stride is the padded BMP stride, so each output row starts at a multiple of
    // 4 bytes regardless of the raw width.
    converter.Gray8ToRgb24Flip(bytes.data() + kRawHeaderSize, bmp.data() + kBmpHeaderSize);
    bytes.swap(bmp);
    return true;
}

bool ReadBmpPicture(const uint8_t* bytes, std::size_t size, BmpPicture& picture)
{
    if (bytes == nullptr || size < kBmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M'
        || le::GetU16(bytes + kOffBitCount) != kBitsPerPixel || le::GetU32(bytes + kOffCompression) != 0)
        return false;
    const int32_t width = le::GetI32(bytes + kOffWidth);
    const int32_t height = le::GetI32(bytes + kOffHeight);
    // A negative height marks a top-down file and its magnitude is the row count. Negating in
    // int64 keeps INT32_MIN from overflowing, and BmpFileSize then refuses it.
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    const uint64_t fileSize = BmpFileSize(width, rows);
    const uint32_t pixelOffset = le::GetU32(bytes + kOffPixelOffset);
    // pixelOffset is compared with size before size - pixelOffset is formed, so the difference
    // cannot wrap. The rows must fit in the bytes after the offset.
    if (fileSize == 0 || pixelOffset < kBmpHeaderSize || pixelOffset > size
        || fileSize - kBmpHeaderSize > size - pixelOffset)
        return false;
    picture.rows = bytes + pixelOffset;
    picture.width = width;
    picture.height = height;
    picture.stride = static_cast<int32_t>(BmpStride(width));
    return true;
}

int32_t DeleteFolderFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    // skip_permission_denied makes the walk pass over unreadable subfolders instead of failing on
    // them.
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    if (error)
        return 0;
    // The error-code form of increment does not throw. A listing error stops the walk, yet 1 is
    // still returned.
    for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        // symlink_status inspects the entry itself, so a link to a folder is removed like a file
        // rather than entered. A failed remove is not reported, since the next increment resets
        // error.
        if (it->symlink_status(error).type() != std::filesystem::file_type::directory)
            std::filesystem::remove(it->path(), error);
    }
    return 1;
}
