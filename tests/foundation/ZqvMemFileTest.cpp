/*
 * Exercises ZqvMemFile, a byte buffer that grows as data is appended: how its capacity grows, that
 * bytes keep their order across reallocations, that a negative size is refused, and that a
 * caller-supplied fixed buffer cannot grow. A default-constructed file starts with 1024 bytes of
 * capacity and zero length.
 */
#include "foundation/ZqvMemFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One growth scenario: the sizes written in order, then the capacity and length expected
// afterwards. The expected values fit an overflowing write adding the next multiple of 1024
// strictly above its size. For example, after 1024 bytes fill the buffer, 3000 more adds 3072 for
// a capacity of 4096, and 2048 more also adds 3072.
struct GrowthCase {
    const char* name;
    std::vector<int32_t> writes;
    int32_t capacity;
    int32_t length;
    friend std::ostream& operator<<(std::ostream& out, const GrowthCase& c) { return out << c.name; }
};

class MemFileGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(MemFileGrowth, CapacityFollowsTheGrowthRule)
{
    ZqvMemFile file;
    std::vector<char> bytes(8192, 'x');
    for (int32_t n : GetParam().writes)
        ASSERT_TRUE(file.Write(bytes.data(), n));
    EXPECT_EQ(file.Capacity(), GetParam().capacity);
    EXPECT_EQ(file.Length(), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemFileGrowth,
    ::testing::Values(GrowthCase{"FreshBuffer", {}, 1024, 0}, GrowthCase{"FillsWithoutGrowing", {1024}, 1024, 1024},
                      GrowthCase{"OneMoreByteAddsOneStep", {1024, 1}, 2048, 1025},
                      GrowthCase{"LargeWriteGrowsByNextMultipleAboveIt", {1024, 3000}, 4096, 4024},
                      GrowthCase{"ExactMultipleStillGrowsPastIt", {1024, 2048}, 4096, 3072},
                      GrowthCase{"ZeroBytes", {0}, 1024, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MemFile, KeepsBytesInOrderAcrossGrowth)
{
    ZqvMemFile file;
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        const std::string piece = "line " + std::to_string(i) + "\r\n";
        ASSERT_TRUE(file.Write(piece.data(), static_cast<int32_t>(piece.size())));
        expected += piece;
    }
    EXPECT_EQ(std::string(file.Data(), static_cast<std::size_t>(file.Length())), expected);
}

TEST(MemFile, RefusesNegativeSize)
{
    ZqvMemFile file;
    EXPECT_FALSE(file.Write("abc", -1));
    EXPECT_EQ(file.Length(), 0);
    // A refused write must leave the capacity untouched as well as the length.
    EXPECT_EQ(file.Capacity(), 1024);
}

TEST(MemFile, FixedBufferRefusesToGrow)
{
    char buffer[8];
    ZqvMemFile file(buffer, sizeof buffer);
    EXPECT_TRUE(file.Write("12345678", 8));
    EXPECT_FALSE(file.Write("9", 1));
    EXPECT_EQ(file.Length(), 8);
}

} // namespace
