/*
 * Checks the BMP helpers of PictureFiles against byte layouts built by hand. Pictures are produced
 * from rows or from a raw width/height-prefixed grey picture and compared with a 54-byte header
 * plus padded rows. Damaged headers are fed to ReadBmpPicture, which must refuse them.
 * Table-driven cases run each bad input through one parameterised test named after the case. The
 * file-system tests cover overwriting a file, reading missing, empty and large files, and emptying
 * a folder tree without following links.
 */
#include "console/PictureFiles.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The 54 header bytes of a 24-bit BMP, written out from the layout table.
Bytes BmpHeader(uint8_t fileSize, uint8_t width, uint8_t height)
{
    // Only the low byte of file size, width and height is set, so this helper serves only pictures
    // under 256 bytes; a 2 x 2 picture, for example, gives 54 + 2 * 8 = 70.
    return {
        'B', 'M', fileSize, 0, 0, 0, // file size
        0, 0, 0, 0, // reserved
        54, 0, 0, 0, // pixel offset
        40, 0, 0, 0, // info header size
        width, 0, 0, 0, height, 0, 0, 0, // width, height
        1, 0, 24, 0, // planes, bits per pixel
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // the rest
    };
}

// a is taken by value, so the joined vector is built and returned without touching the caller's
// copy.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A 2 x 2 picture: rows of 6 pixel bytes padded to 8.
const Bytes kRows2x2 = { 1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0 };

TEST(PictureFiles, MakeBmpBytesOfATwoByTwoPicture)
{
    Bytes bytes;
    // A return of 1 means the bytes were made; 0 means a refusal, as the refused-size test shows.
    ASSERT_EQ(MakeBmpBytes(kRows2x2.data(), 2, 2, bytes), 1);
    EXPECT_EQ(bytes, Concat(BmpHeader(70, 2, 2), kRows2x2));
}

TEST(PictureFiles, StrideRoundsRowsUpToFourBytes)
{
    // Each pair is a width and its expected stride: 3 bytes per pixel rounded up to a multiple of
    // 4. Width 5 gives 15 bytes, rounded to 16; width 1920 gives 5760 exactly.
    const std::pair<int64_t, int64_t> cases[] = { { 1, 4 }, { 2, 8 }, { 3, 12 }, { 4, 12 }, { 5, 16 }, { 1920, 5760 } };
    for (const auto& [width, stride] : cases)
        EXPECT_EQ(BmpStride(width), stride) << width;
}

TEST(PictureFiles, RefusedSizesLeaveTheArrayAlone)
{
    // A non-empty marker array shows that a refusal neither clears nor resizes the output.
    const Bytes before = { 9, 9 };
    const struct {
        const uint8_t* rows;
        int32_t width, height;
    } refused[] = { { nullptr, 2, 2 }, { kRows2x2.data(), 0, 2 }, { kRows2x2.data(), 2, 0 }, { kRows2x2.data(), 2, -2 },
        { kRows2x2.data(), 100000, 100000 } };
    // The cases are a null row pointer, a zero width, a zero or negative height, and a 100000 x
    // 100000 picture whose 3 x 10^10 pixel bytes exceed any 32-bit value.
    for (const auto& c : refused) {
        Bytes bytes = before;
        EXPECT_EQ(MakeBmpBytes(c.rows, c.width, c.height, bytes), 0) << c.width << "x" << c.height;
        EXPECT_EQ(bytes, before);
    }
}

TEST(PictureFiles, RawPictureBecomesBmpBottomRowFirst)
{
    // 3 x 2 grey: top row 10 20 30, bottom row 40 50 60.
    Bytes raw = { 3, 0, 0, 0, 2, 0, 0, 0, 10, 20, 30, 40, 50, 60 };
    // The raw input is two little-endian 32-bit words, width then height, followed by one grey
    // byte per pixel. The call replaces it in place with the BMP bytes.
    ASSERT_TRUE(RawImageToBmp(raw));
    // Each grey value is repeated into three bytes, rows run bottom first, and each 9-byte row is
    // padded to a stride of 12, so the file size is 54 + 24 = 78.
    const Bytes rows = {
        40, 40, 40, 50, 50, 50, 60, 60, 60, 0, 0, 0, // bottom row, padded to 12
        10, 10, 10, 20, 20, 20, 30, 30, 30, 0, 0, 0, // top row
    };
    EXPECT_EQ(raw, Concat(BmpHeader(78, 3, 2), rows));
}

struct RawCase {
    const char* name;
    Bytes raw;
};

std::ostream& operator<<(std::ostream& out, const RawCase& c)
{
    return out << c.name;
}

class RawImageRefused : public testing::TestWithParam<RawCase> { };

// A refusal must also leave the array empty rather than holding the partial input.
TEST_P(RawImageRefused, GivesAnEmptyArray)
{
    Bytes raw = GetParam().raw;
    EXPECT_FALSE(RawImageToBmp(raw));
    EXPECT_TRUE(raw.empty());
}

// Size words are little-endian. shorter_than_its_size_words has only five bytes, one_pixel_missing
// declares 2 x 2 but holds three pixels, and huge_size uses all-ones words.
INSTANTIATE_TEST_SUITE_P(Table, RawImageRefused,
    testing::Values(RawCase { "empty", {} }, RawCase { "shorter_than_its_size_words", { 1, 0, 0, 0, 1 } },
        RawCase { "zero_width", { 0, 0, 0, 0, 2, 0, 0, 0 } },
        RawCase { "zero_height", { 2, 0, 0, 0, 0, 0, 0, 0, 1, 2 } },
        RawCase { "one_pixel_missing", { 2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3 } },
        // 0x10000 x 0x10000 wraps to 0 in 32-bit arithmetic.
        RawCase { "product_wraps_in_32_bits", { 0, 0, 1, 0, 0, 0, 1, 0, 1, 2, 3, 4 } },
        RawCase { "huge_size", { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1 } }),
    [](const testing::TestParamInfo<RawCase>& param) { return std::string(param.param.name); });

// Builds a 2-pixel-wide BMP header with the given height, followed by pixelBytes bytes of filler.
// The header's file-size byte stays 0.
Bytes BmpWithHeight(int height, std::size_t pixelBytes)
{
    Bytes bytes = BmpHeader(0, 2, static_cast<uint8_t>(height));
    // The cast already leaves the two's-complement low byte in place (-2 gives 0xFE). Setting the
    // three upper height bytes to 0xFF completes the negative 32-bit value.
    if (height < 0)
        bytes[23] = bytes[24] = bytes[25] = 0xFF;
    // Pixel bytes are 0x77, so they are not mistaken for zero padding.
    bytes.resize(54 + pixelBytes, 0x77);
    return bytes;
}

TEST(PictureFiles, ReadBmpPictureFindsTheRows)
{
    // A negative height marks a top-down BMP. The reader must keep the sign and still find the
    // rows at offset 54 with a stride of 8 for width 2.
    for (const int height : { 2, -2 }) {
        const Bytes bytes = BmpWithHeight(height, 16);
        BmpPicture picture;
        ASSERT_TRUE(ReadBmpPicture(bytes.data(), bytes.size(), picture)) << height;
        EXPECT_EQ(picture.rows, bytes.data() + 54);
        EXPECT_EQ(picture.width, 2);
        EXPECT_EQ(picture.height, height);
        EXPECT_EQ(picture.stride, 8);
    }
}

struct BadBmpCase {
    const char* name;
    std::size_t at; // byte to overwrite
    std::vector<uint8_t> with;
    // Bytes of pixel data after the header: 16 is exactly two rows of stride 8, and 15 is one byte
    // short.
    std::size_t pixelBytes;
};

std::ostream& operator<<(std::ostream& out, const BadBmpCase& c)
{
    return out << c.name;
}

class ReadBmpPictureRefuses : public testing::TestWithParam<BadBmpCase> { };

TEST_P(ReadBmpPictureRefuses, Header)
{
    const BadBmpCase& c = GetParam();
    Bytes bytes = BmpWithHeight(2, c.pixelBytes);
    // Each case overwrites bytes at offset at in an otherwise valid 2 x 2 picture, so it breaks
    // exactly one header field.
    std::copy(c.with.begin(), c.with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    BmpPicture picture;
    EXPECT_FALSE(ReadBmpPicture(bytes.data(), bytes.size(), picture));
    EXPECT_EQ(picture.rows, nullptr);
}

// Offsets follow the header layout: 0 signature, 10 pixel offset, 18 width, 22 height, 28 bits per
// pixel, 30 compression. rows_past_the_end rewrites the valid signature and fails only on its 15
// pixel bytes. A pixel offset of 55 moves the 16 row bytes one byte past the end.
INSTANTIATE_TEST_SUITE_P(Table, ReadBmpPictureRefuses,
    testing::Values(BadBmpCase { "not_bm", 0, { 'J', 'F' }, 16 },
        BadBmpCase { "eight_bits_per_pixel", 28, { 8, 0 }, 16 },
        BadBmpCase { "thirty_two_bits_per_pixel", 28, { 32, 0 }, 16 },
        BadBmpCase { "compressed", 30, { 1, 0, 0, 0 }, 16 }, BadBmpCase { "rows_past_the_end", 0, { 'B', 'M' }, 15 },
        BadBmpCase { "zero_width", 18, { 0, 0, 0, 0 }, 16 },
        BadBmpCase { "negative_width", 18, { 0xFE, 0xFF, 0xFF, 0xFF }, 16 },
        BadBmpCase { "zero_height", 22, { 0, 0, 0, 0 }, 16 }, BadBmpCase { "lowest_height", 22, { 0, 0, 0, 0x80 }, 16 },
        BadBmpCase { "huge_size", 18, { 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0 }, 16 },
        BadBmpCase { "pixel_offset_past_the_end", 10, { 0xFF, 0, 0, 0 }, 16 },
        BadBmpCase { "rows_past_the_end_from_the_pixel_offset", 10, { 55, 0, 0, 0 }, 16 }),
    [](const testing::TestParamInfo<BadBmpCase>& param) { return std::string(param.param.name); });

TEST(PictureFiles, ReadBmpPictureRefusesAShortHeader)
{
    const Bytes bytes = BmpWithHeight(2, 16);
    BmpPicture picture;
    // 53 is one byte short of the 54-byte header. A null pointer is refused even with a length
    // that would fit.
    EXPECT_FALSE(ReadBmpPicture(bytes.data(), 53, picture));
    EXPECT_FALSE(ReadBmpPicture(nullptr, 70, picture));
}

TEST(PictureFiles, WriteBmpFileAndReadItBack)
{
    TempFolder folder;
    const auto path = folder / "picture.bmp";
    // The file already exists with other content, so the write must replace it rather than append
    // to it.
    TempFolder::WriteFile(path, "previous content");
    ASSERT_EQ(WriteBmpFile(kRows2x2.data(), 2, 2, path), 1);
    Bytes read;
    ASSERT_TRUE(ReadFileToByteArray(path, read));
    EXPECT_EQ(read, Concat(BmpHeader(70, 2, 2), kRows2x2));

    EXPECT_EQ(WriteBmpFile(nullptr, 2, 2, folder / "none.bmp"), 0);
    EXPECT_EQ(WriteBmpFile(kRows2x2.data(), 0, 2, folder / "none.bmp"), 0);
    // An empty path is refused too.
    EXPECT_EQ(WriteBmpFile(kRows2x2.data(), 2, 2, ""), 0);
    // None of the refused writes may have created the file.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.bmp"));
    // Nothing but the picture is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(PictureFiles, ReadFileToByteArray)
{
    TempFolder folder;
    Bytes bytes = { 1 };
    // A failed read must leave the array as it was.
    EXPECT_FALSE(ReadFileToByteArray(folder / "missing", bytes));
    EXPECT_EQ(bytes, Bytes { 1 });

    TempFolder::WriteFile(folder / "empty", "");
    EXPECT_TRUE(ReadFileToByteArray(folder / "empty", bytes));
    EXPECT_TRUE(bytes.empty());

    // A 200000-byte file checks that every byte comes back, not just a first block.
    const std::string content(200000, '\x5A');
    TempFolder::WriteFile(folder / "large", content);
    ASSERT_TRUE(ReadFileToByteArray(folder / "large", bytes));
    EXPECT_EQ(bytes, Bytes(content.begin(), content.end()));
}

TEST(PictureFiles, DeleteFolderFilesEmptiesTheTreeAndKeepsTheFolders)
{
    TempFolder folder;
    const auto tree = folder / "tree";
    std::filesystem::create_directories(tree / "sub" / "deeper");
    TempFolder::WriteFile(tree / "a.txt", "a");
    TempFolder::WriteFile(tree / "sub" / "b.bmp", "b");
    TempFolder::WriteFile(tree / "sub" / "deeper" / "c", "c");
    // Links are removed, never followed.
    const auto outside = folder / "outside";
    std::filesystem::create_directories(outside);
    TempFolder::WriteFile(outside / "keep", "k");
    // One link points to a folder outside the tree and one to a file outside it. Both links must
    // vanish while their targets stay.
    std::filesystem::create_directory_symlink(outside, tree / "link-to-folder");
    std::filesystem::create_symlink(outside / "keep", tree / "sub" / "link-to-file");

    EXPECT_EQ(DeleteFolderFiles(tree), 1);

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        left.push_back(std::filesystem::relative(entry.path(), tree).string());
    std::sort(left.begin(), left.end());
    // Only the folders sub and sub/deeper remain; every file and both links are gone.
    EXPECT_EQ(left, (std::vector<std::string> { "sub", "sub/deeper" }));
    EXPECT_EQ(TempFolder::ReadFile(outside / "keep"), "k");

    // A missing path and a path to a plain file both give 0.
    EXPECT_EQ(DeleteFolderFiles(folder / "missing"), 0);
    EXPECT_EQ(DeleteFolderFiles(outside / "keep"), 0);
}

} // namespace
