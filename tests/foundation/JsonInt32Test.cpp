/*
 * Runs JSON values through JsonInt32 under both JsonReal modes. It expects a result only for
 * numbers that fit int32, and a non-empty problem text exactly when no result comes back.
 */
#include "foundation/JsonInt32.h"

#include <gtest/gtest.h>

namespace {

struct Int32Case {
    const char* json;
    JsonReal reals;
    std::optional<int32_t> expected;
};

class JsonInt32Test : public testing::TestWithParam<Int32Case> { };

TEST_P(JsonInt32Test, ReadsNumbersWithinInt32Only)
{
    const Int32Case& c = GetParam();
    std::string problem;
    const std::optional<int32_t> read = JsonInt32(nlohmann::json::parse(c.json), c.reals, problem);
    EXPECT_EQ(read, c.expected) << c.json;
    // Success and problem text must exclude each other: a value means an empty problem, and no
    // value means some problem text.
    EXPECT_EQ(problem.empty(), c.expected.has_value()) << c.json << ": " << problem;
}

// IntegralOnly accepts 5.0 but rejects 5.5. CutTowardZero truncates first and checks the range
// afterwards, so -2147483648.5 gives INT32_MIN and 2147483647.9 gives INT32_MAX. The unsigned
// 18446744073709551615, strings, booleans and null are refused in either mode.
INSTANTIATE_TEST_SUITE_P(Cases, JsonInt32Test,
    testing::Values(Int32Case { "12", JsonReal::IntegralOnly, 12 },
        Int32Case { "-2147483648", JsonReal::IntegralOnly, INT32_MIN },
        Int32Case { "2147483647", JsonReal::IntegralOnly, INT32_MAX },
        Int32Case { "2147483648", JsonReal::IntegralOnly, std::nullopt },
        Int32Case { "-2147483649", JsonReal::IntegralOnly, std::nullopt },
        Int32Case { "18446744073709551615", JsonReal::CutTowardZero, std::nullopt },
        Int32Case { "5.0", JsonReal::IntegralOnly, 5 },
        Int32Case { "5.5", JsonReal::IntegralOnly, std::nullopt },
        Int32Case { "5.9", JsonReal::CutTowardZero, 5 },
        Int32Case { "-5.9", JsonReal::CutTowardZero, -5 },
        Int32Case { "1e30", JsonReal::IntegralOnly, std::nullopt },
        Int32Case { "1e30", JsonReal::CutTowardZero, std::nullopt },
        Int32Case { "-2147483648.5", JsonReal::CutTowardZero, INT32_MIN },
        Int32Case { "2147483647.9", JsonReal::CutTowardZero, INT32_MAX },
        Int32Case { "\"7\"", JsonReal::CutTowardZero, std::nullopt },
        Int32Case { "true", JsonReal::CutTowardZero, std::nullopt },
        Int32Case { "null", JsonReal::IntegralOnly, std::nullopt }));

} // namespace
