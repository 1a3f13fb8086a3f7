/*
 * Checks that Malloc returns null for zero or negative sizes, and that Free accepts both a real
 * block and null.
 */
#include "client/include/PelmarondClient64.h"

#include <gtest/gtest.h>

TEST(ClientMemory, MallocRefusesNonPositiveSizes)
{
    EXPECT_EQ(zqvOmbrelixClient_Malloc(0), nullptr);
    EXPECT_EQ(zqvOmbrelixClient_Malloc(-1), nullptr);
    void* p = zqvOmbrelixClient_Malloc(16);
    ASSERT_NE(p, nullptr);
    zqvOmbrelixClient_Free(p);
    zqvOmbrelixClient_Free(nullptr);
}
