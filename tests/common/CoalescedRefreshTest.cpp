#include "common/CoalescedRefresh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// A list that shows a copy of the rows at its last refill.
struct ShownList
{
    std::vector<int> rows;
    std::vector<int> shown;
    int refills = 0;
};

TEST(CoalescedRefreshTest, BurstOfRequestsRefillsOnceWithTheFinalRows)
{
    ShownList list;
    CoalescedRefresh refresh([&list] {
        list.shown = list.rows;
        ++list.refills;
    });
    for (int row = 0; row < 500; ++row) {
        list.rows.push_back(row);
        refresh.Request();
    }
    EXPECT_EQ(list.refills, 0); // nothing runs inside the burst
    EXPECT_TRUE(refresh.IsDue());
    ASSERT_TRUE(WaitUntil([&list] { return list.refills > 0; }, 2s));
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);
    EXPECT_EQ(list.refills, 1);
    EXPECT_EQ(list.shown, list.rows);
    EXPECT_FALSE(refresh.IsDue());
}

TEST(CoalescedRefreshTest, OwnActionRefillsAtOnceAndTakesThePlaceOfTheWaitingOne)
{
    ShownList list;
    CoalescedRefresh refresh([&list] {
        list.shown = list.rows;
        ++list.refills;
    });
    list.rows = {1};
    refresh.Request();
    list.rows = {1, 2};
    refresh.Now();
    EXPECT_EQ(list.refills, 1);
    EXPECT_EQ(list.shown, (std::vector<int>{1, 2}));
    EXPECT_FALSE(refresh.IsDue());
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);
    EXPECT_EQ(list.refills, 1);

    // Cancel drops a waiting refill too.
    refresh.Request();
    refresh.Cancel();
    RunEventsFor(CoalescedRefresh::DefaultDelay * 2);
    EXPECT_EQ(list.refills, 1);
}

TEST(CoalescedRefreshTest, SteadyRequestsStillRefreshWithinTheDelay)
{
    // Later requests never push a waiting refill back, so a stream of them cannot starve the list.
    int refills = 0;
    CoalescedRefresh refresh([&refills] { ++refills; }, 40ms);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < 400ms) {
        refresh.Request();
        RunEventsFor(5ms);
    }
    EXPECT_GE(refills, 4);
    EXPECT_LE(refills, 11);
}

TEST(CoalescedRefreshTest, BurstThatEndsIsShownSoonAfterItsLastRequest)
{
    // A rush's last rows must not wait out the whole delay counted from the rush's first message.
    int refills = 0;
    CoalescedRefresh refresh([&refills] { ++refills; }, 2s);
    for (int request = 0; request < 10; ++request) {
        refresh.Request();
        RunEventsFor(5ms);
    }
    EXPECT_EQ(refills, 0) << "nothing inside the burst";
    ASSERT_TRUE(WaitUntil([&refills] { return refills > 0; }, 1s));
    RunEventsFor(100ms);
    EXPECT_EQ(refills, 1);
}

TEST(CoalescedRefreshTest, RequestFromInsideTheRefillWaitsForTheNextTurn)
{
    int refills = 0;
    CoalescedRefresh* self = nullptr;
    CoalescedRefresh refresh(
        [&] {
            if (++refills == 1)
                self->Request();
        },
        10ms);
    self = &refresh;
    refresh.Now();
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(refresh.IsDue());
    ASSERT_TRUE(WaitUntil([&refills] { return refills == 2; }, 2s));
}

} // namespace
