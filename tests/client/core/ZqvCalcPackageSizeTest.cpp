/*
 * Checks that the size tracker reports nothing for ten sizes, then their mean on the eleventh, and
 * starts counting again.
 */
#include "client/streams/ZqvCalcPackageSize.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcPackageSize, TheEleventhMessageGivesTheAverageOfTheTenBefore)
{
    ZqvCalcPackageSize sizes;
    for (int round = 0; round < 2; ++round) {
        for (int32_t i = 1; i <= 10; ++i)
            ASSERT_FALSE(sizes.Add(i * 100 + round).has_value()) << "message " << i;
        const auto average = sizes.Add(1'000'000); // not counted itself
        ASSERT_TRUE(average.has_value());
        // Round 0 gives (100+...+1000)/10 = 550; round 1 adds 1 to each size, giving 551.
        EXPECT_FLOAT_EQ(*average, 550.0f + static_cast<float>(round));
    }
}

} // namespace
