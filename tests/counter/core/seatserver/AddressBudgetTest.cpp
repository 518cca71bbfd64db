#include "counter/core/seatserver/AddressBudget.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = AddressBudget::Clock;

TEST(AddressBudgetTest, AnAddressOverItsBudgetWaitsAndTheOthersDoNot)
{
    AddressBudget budget(10, 20); // 10 units a second, 20 at most
    const Clock::time_point start{};
    const QString flood = QStringLiteral("192.168.1.66");
    const QString seat = QStringLiteral("192.168.1.23");

    // The burst goes at once; the unit that takes it below zero is the last.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(budget.Take(flood, 1, start), 0ms) << i;
    EXPECT_EQ(budget.Take(flood, 1, start), 100ms);
    EXPECT_EQ(budget.Take(seat, 1, start), 0ms);

    // It comes back at its rate.
    EXPECT_EQ(budget.Take(flood, 1, start + 100ms), 0ms);
    EXPECT_EQ(budget.Take(flood, 1, start + 100ms), 100ms);

    // One large piece of work is paid in full and holds the address back until it is paid off.
    EXPECT_EQ(budget.Take(flood, 1025, start + 200ms), 0ms);
    EXPECT_EQ(budget.Take(flood, 1, start + 200ms), 102500ms);
    EXPECT_EQ(budget.Take(flood, 1, start + 200ms + 102501ms), 0ms);
    EXPECT_EQ(budget.Take(seat, 1, start + 200ms), 0ms);
}

} // namespace
