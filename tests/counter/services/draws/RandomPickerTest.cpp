#include "counter/services/draws/RandomPicker.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomPickerTest, EveryIndexCanComeUp)
{
    RandomPicker picker;
    std::set<int> seen;
    // Ticks that barely move, as ten picks a second on a fast machine give.
    for (std::uint64_t tick = 1000; tick < 1400; ++tick) {
        const int index = picker.PickAt(tick / 100, 7);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 7);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(picker.Pick(1), 0);
    EXPECT_EQ(picker.Pick(0), 0);
}

} // namespace
