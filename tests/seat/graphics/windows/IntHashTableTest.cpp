/*
 * Tests for IntHashTable, which maps a non-zero int key to two values and sizes its slot array
 * from NextTableSize. The first insert creates a table of 997 slots. A table that runs out of room
 * grows while keeping every entry, and removals leave colliding entries reachable. Lookups return
 * 0 for a missing key. Keys may repeat, and the listing functions return entries in slot order.
 */
#include "seat/graphics/windows/IntHashTable.h"

#include <gtest/gtest.h>

#include <climits>

TEST(IntHashTableTest, AFirstInsertSizesTheTableAndFindsBothValues)
{
    IntHashTable table;
    // A table that has had no inserts has no slots, and FindEntry on it returns 0.
    EXPECT_EQ(table.GetCapacity(), 0);
    EXPECT_EQ(table.FindEntry(5), 0);
    ASSERT_TRUE(table.InsertEntry(5, 7, 9));
    EXPECT_EQ(table.GetCapacity(), 997);
    EXPECT_EQ(table.GetEntryCount(), 1);
    IntHashTable::Value value2 = 0;
    EXPECT_EQ(table.FindEntry(5, &value2), 7);
    EXPECT_EQ(value2, 9);
}

TEST(IntHashTableTest, AnEntryBeyondARemovedOneStaysReachable)
{
    IntHashTable table;
    ASSERT_TRUE(table.InsertEntry(5, 50, 0));
    // 1002 mod 997 = 5, so key 1002 starts its probe at the same slot as key 5.
    ASSERT_TRUE(table.InsertEntry(1002, 1002, 0)); // same home slot, lands two further on
    // After removing 5, a lookup for 1002 must still get past its slot.
    ASSERT_TRUE(table.RemoveEntry(5));
    EXPECT_EQ(table.FindEntry(1002), 1002);
    EXPECT_EQ(table.FindEntry(5), 0);
    EXPECT_FALSE(table.RemoveEntry(5));
    EXPECT_EQ(table.GetEntryCount(), 1);
}

TEST(IntHashTableTest, AFullTableGrowsAndKeepsEveryEntry)
{
    IntHashTable table;
    // Nine hundred ninety-eight entries is one more than 997 slots can hold, so the table grows.
    for (int32_t key = 1; key <= 998; ++key)
        ASSERT_TRUE(table.InsertEntry(key * 7919, key, -key));
    // The new capacity is NextTableSize(2 × 997) = NextTableSize(1994) = 2021.
    EXPECT_EQ(table.GetCapacity(), 2021);
    EXPECT_EQ(table.GetEntryCount(), 998);
    for (int32_t key = 1; key <= 998; ++key) {
        IntHashTable::Value value2 = 0;
        ASSERT_EQ(table.FindEntry(key * 7919, &value2), key);
        ASSERT_EQ(value2, -key);
    }
}

TEST(IntHashTableTest, NextTableSize)
{
    // NextTableSize returns the first listed size strictly above n, so 43 goes to 47 and not to
    // 43. A negative n gives 0.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 43}, {42, 43}, {43, 47}, {997, 1033}, {1994, 2021}, {4042, 4073}, {-1, 0}};
    for (const auto& [n, size] : cases)
        EXPECT_EQ(IntHashTable::NextTableSize(n), size) << n;
}

TEST(IntHashTableTest, UnusualKeys)
{
    IntHashTable table;
    // Key 0 is refused, both for inserting and for removing.
    EXPECT_FALSE(table.InsertEntry(0, 1, 1));
    EXPECT_EQ(table.GetEntryCount(), 0);
    EXPECT_FALSE(table.RemoveEntry(0));

    // The most negative key has a home slot like any other.
    ASSERT_TRUE(table.InsertEntry(INT_MIN, 3, 4));
    EXPECT_EQ(table.FindEntry(INT_MIN), 3);
    EXPECT_TRUE(table.RemoveEntry(INT_MIN));
    EXPECT_EQ(table.FindEntry(INT_MIN), 0);

    // A key stored twice: two entries, the first found first.
    ASSERT_TRUE(table.InsertEntry(11, 1, 0));
    ASSERT_TRUE(table.InsertEntry(11, 2, 0));
    EXPECT_EQ(table.GetEntryCount(), 2);
    EXPECT_EQ(table.FindEntry(11), 1);

    // IsValueZero is true only for a present key whose first value is 0. It is false for the
    // missing key 13 and for key 11, whose value is 1.
    ASSERT_TRUE(table.InsertEntry(12, 0, 5));
    EXPECT_TRUE(table.IsValueZero(12));
    EXPECT_FALSE(table.IsValueZero(13));
    EXPECT_FALSE(table.IsValueZero(11));
}

TEST(IntHashTableTest, ListsCopiesAndResets)
{
    IntHashTable table;
    table.InsertEntry(3, 30, 300);
    table.InsertEntry(1, 10, 100);
    std::vector<IntHashTable::Value> values1{99};
    // GetValues replaces the vector's contents and returns the entry count. Key 1's slot comes
    // before key 3's, hence {10, 30}.
    EXPECT_EQ(table.GetValues(values1), 2);
    EXPECT_EQ(values1, (std::vector<IntHashTable::Value>{10, 30})); // slot order
    std::vector<IntHashTable::Value> values2;
    // The second values come out in the same slot order.
    table.GetValues(values1, &values2);
    EXPECT_EQ(values2, (std::vector<IntHashTable::Value>{100, 300}));

    const IntHashTable copy(table);
    // InitTable empties the table and returns its new capacity of 997, while the copy made before
    // still holds its own entries.
    EXPECT_EQ(table.InitTable(), 997);
    EXPECT_EQ(table.GetEntryCount(), 0);
    std::vector<int32_t> keys{1};
    EXPECT_EQ(table.GetKeys(keys), 0);
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(copy.FindEntry(3), 30); // the copy has entries of its own

    // FreeTable releases the slots, leaving a capacity of 0.
    table.FreeTable();
    EXPECT_EQ(table.GetCapacity(), 0);
}
