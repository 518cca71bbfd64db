#include "common/CoalescedRefresh.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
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
    ASSERT_TRUE(WaitUntil([&list] { return list.refills > 0; }));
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
    // Later requests never push a waiting refill back, so a stream of them cannot starve the list. The quiet
    // time is the whole delay: a request every few milliseconds never leaves a pause that long, so only the
    // delay ends each wait. Counted in requests rather than by the clock, so that a busy machine's late
    // wake-ups (which hold back the requests as much as the refill) do not count against it.
    constexpr std::chrono::milliseconds Delay = 150ms;
    constexpr std::chrono::milliseconds Step = 5ms;
    int requests = 0;
    std::vector<int> gathered; // the requests each refill took in
    CoalescedRefresh refresh([&] { gathered.push_back(std::exchange(requests, 0)); }, Delay, Delay);
    const auto start = std::chrono::steady_clock::now();
    while (gathered.size() < 3 && std::chrono::steady_clock::now() - start < 10s) {
        refresh.Request();
        ++requests;
        RunEventsFor(Step);
    }
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(gathered.size(), 3u) << "the stream starved the list";
    // A timer may fire up to a twentieth early.
    EXPECT_GE(took, 3 * Delay * 19 / 20) << "a refill came before its delay";
    for (const int count : gathered)
        EXPECT_LE(count, Delay / Step + 2) << "a refill waited past its delay";
}

TEST(CoalescedRefreshTest, BurstThatEndsIsShownSoonAfterItsLastRequest)
{
    // A rush's last rows must not wait out the whole delay counted from the rush's first message. The quiet
    // time is long beside the burst's steps, so that a late wake-up on a busy machine does not end the burst
    // early; the delay is far longer than the wait for the refill, so the quiet time alone ends it.
    int refills = 0;
    CoalescedRefresh refresh([&refills] { ++refills; }, 60s, 400ms);
    for (int request = 0; request < 10; ++request) {
        refresh.Request();
        RunEventsFor(5ms);
    }
    EXPECT_EQ(refills, 0) << "nothing inside the burst";
    ASSERT_TRUE(WaitUntil([&refills] { return refills > 0; }, 20s));
    RunEventsFor(400ms);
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
    ASSERT_TRUE(WaitUntil([&refills] { return refills == 2; }));
}

} // namespace
