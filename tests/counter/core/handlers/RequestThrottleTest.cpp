/*
 * Pins down the per-seat request interval. ElapsedSeconds measures the gap between a stored
 * request time and now, and ThrottleSecondsLeft turns the interval and that optional gap into how
 * long the seat must still wait.
 */
#include "counter/core/handlers/RequestThrottle.h"

#include <gtest/gtest.h>

namespace {

struct ThrottleCase
{
    int interval;
    std::optional<qint64> elapsed;
    int left;
};

TEST(RequestThrottleTest, SecondsLeftTable)
{
    // The wait is the interval minus the elapsed seconds, never below zero: 300 with 100 elapsed
    // leaves 200. A missing or negative gap, or an interval of zero or less, leaves 0.
    const ThrottleCase cases[] = {
        {60, std::nullopt, 0}, // no earlier request
        {60, 0, 60},           // the same second: the whole interval
        {60, 20, 40},
        {60, 59, 1},
        {60, 60, 0},
        {60, 3600, 0},
        {60, -1, 0}, // the clock was set back: the seat is not locked out
        {60, -5000, 0},
        {0, 0, 0}, // no interval
        {0, std::nullopt, 0},
        {-30, 5, 0},
        {300, 100, 200},
    };
    for (const ThrottleCase& c : cases) {
        EXPECT_EQ(ThrottleSecondsLeft(c.interval, c.elapsed), c.left)
            << c.interval << " " << (c.elapsed ? *c.elapsed : -999999);
    }
}

TEST(RequestThrottleTest, ElapsedCountsSecondMarks)
{
    const QDate day(2026, 12, 12);
    const QDateTime stored(day, QTime(10, 0, 4));
    // Both times are cut to whole seconds before subtracting. So 999 ms later still counts 0, and
    // 100 ms earlier counts -1 rather than 0.
    EXPECT_EQ(ElapsedSeconds(stored, QDateTime(day, QTime(10, 0, 4, 999))), 0);
    EXPECT_EQ(ElapsedSeconds(stored, QDateTime(day, QTime(10, 0, 5, 100))), 1);
    EXPECT_EQ(ElapsedSeconds(stored, QDateTime(day, QTime(10, 1, 4))), 60);
    EXPECT_EQ(ElapsedSeconds(stored, QDateTime(day, QTime(10, 0, 3, 900))), -1);
    // The count runs on across midnight instead of wrapping at a day.
    EXPECT_EQ(ElapsedSeconds(stored, QDateTime(day.addDays(1), QTime(10, 0, 4))), 86400);
}

} // namespace
