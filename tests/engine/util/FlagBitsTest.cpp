// The flag-byte bit operations.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/util/FlagBits.h"

// Carries one byte through sets and a clear, each building on the last.
TEST(FlagBitsTest, SetClearAndCheckWorkOnTheGivenBitsOnly) {
    std::uint8_t flags = 0;
    SetFlag(flags, 0x01 | 0x04);
    EXPECT_EQ(flags, 0x05);
    EXPECT_TRUE(CheckFlag(flags, 0x04));
    // One set bit of the mask suffices, here 0x04.
    EXPECT_TRUE(CheckFlag(flags, 0x02 | 0x04));
    EXPECT_FALSE(CheckFlag(flags, 0x02));
    // 0x80 is not set yet: clearing must not toggle it.
    ClearFlag(flags, 0x01 | 0x80);
    EXPECT_EQ(flags, 0x04);
    SetFlag(flags, 0x80);
    EXPECT_EQ(flags, 0x84);
}
