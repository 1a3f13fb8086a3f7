/*
 * Checks that Gray8ToRgb24Flip writes rows bottom-up, with each grey byte tripled into three
 * bytes. Output rows start stride bytes apart and the padding bytes are left untouched. The tests
 * also check that x and y end at width and height, and that bad sizes or null buffers return false
 * without writing.
 */
#include "foundation/ZqvConvertImage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A fill value no output byte in these cases equals, so any untouched byte is recognisable.
constexpr uint8_t kUntouched = 0xEE;

ZqvConvertImage Converter(int32_t width, int32_t height, int32_t stride)
{
    ZqvConvertImage converter;
    converter.width = width;
    converter.height = height;
    converter.stride = stride;
    return converter;
}

TEST(ConvertImage, FlipsRowsAndTriplesBytes)
{
    const uint8_t grey[] = { 1, 2, 3, 4 }; // rows {1, 2} and {3, 4}
    const std::vector<uint8_t> tight = { 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2 };
    // A stride of 8 leaves two padding bytes per row alone.
    const std::vector<uint8_t> padded
        = { 3, 3, 3, 4, 4, 4, kUntouched, kUntouched, 1, 1, 1, 2, 2, 2, kUntouched, kUntouched };
    // A stride of 6 is exactly 3 x 2 bytes, so the rows are packed. A stride of 8 leaves two bytes
    // after each row that must keep kUntouched.
    for (const auto& [stride, expected] : { std::pair { 6, tight }, std::pair { 8, padded } }) {
        ZqvConvertImage converter = Converter(2, 2, stride);
        std::vector<uint8_t> rgb(expected.size(), kUntouched);
        ASSERT_TRUE(converter.Gray8ToRgb24Flip(grey, rgb.data()));
        EXPECT_EQ(rgb, expected) << "stride " << stride;
        // After a full conversion, x and y equal the width and height.
        EXPECT_EQ(converter.x, 2);
        EXPECT_EQ(converter.y, 2);
    }
}

TEST(ConvertImage, NonSquareImageReadsRowsWidthApart)
{
    const uint8_t grey[] = { 1, 2, 3, 4, 5, 6 }; // 3 x 2
    ZqvConvertImage converter = Converter(3, 2, 9);
    std::vector<uint8_t> rgb(18, kUntouched);
    ASSERT_TRUE(converter.Gray8ToRgb24Flip(grey, rgb.data()));
    // The grey rows are read 3 bytes apart (the width), not stride apart: the bottom row {4, 5, 6}
    // comes first.
    EXPECT_EQ(rgb, (std::vector<uint8_t> { 4, 4, 4, 5, 5, 5, 6, 6, 6, 1, 1, 1, 2, 2, 2, 3, 3, 3 }));
}

struct RefusalCase {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t stride;
    friend std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }
};

class ConvertImageRefusal : public ::testing::TestWithParam<RefusalCase> { };

TEST_P(ConvertImageRefusal, WritesNothing)
{
    const std::vector<uint8_t> grey(64, 9);
    std::vector<uint8_t> rgb(256, kUntouched);
    ZqvConvertImage converter = Converter(GetParam().width, GetParam().height, GetParam().stride);
    EXPECT_FALSE(converter.Gray8ToRgb24Flip(grey.data(), rgb.data()));
    // The whole buffer must still hold kUntouched, so refusal happens before any byte is written.
    EXPECT_EQ(rgb, std::vector<uint8_t>(256, kUntouched));
}

// 0x40000000 x 3 exceeds INT32_MAX, so the check stride >= 3 x width must not overflow. Zero and
// negative sizes are also refused.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertImageRefusal,
    ::testing::Values(RefusalCase { "StrideBelowThreeTimesWidth", 2, 2, 5 },
        RefusalCase { "StrideWouldOverflowInt32", 0x40000000, 1, 0x7FFFFFFF }, RefusalCase { "ZeroWidth", 0, 2, 6 },
        RefusalCase { "ZeroHeight", 2, 0, 6 }, RefusalCase { "NegativeWidth", -2, 2, 6 },
        RefusalCase { "NegativeHeight", 2, -2, 6 }, RefusalCase { "NegativeStride", 2, 2, -6 }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConvertImage, RefusesAbsentBuffers)
{
    uint8_t pixel[3] = { 1, 1, 1 };
    ZqvConvertImage converter = Converter(1, 1, 3);
    EXPECT_FALSE(converter.Gray8ToRgb24Flip(nullptr, pixel));
    EXPECT_FALSE(converter.Gray8ToRgb24Flip(pixel, nullptr));
}

} // namespace
