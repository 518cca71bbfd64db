/*
 * Checks that FormatDuration writes a count of seconds as minutes and seconds, each at least two
 * digits wide. Minutes never roll into hours, so 3725 gives 62:05 and 6000 gives 100:00. Any
 * negative count, even the int minimum, gives 00:00.
 */
#include "common/text/DurationText.h"

#include <limits>

#include <gtest/gtest.h>

TEST(DurationTextTest, MinutesAndSecondsTable)
{
    struct Case
    {
        int seconds;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("00:00")},
        {59, QStringLiteral("00:59")},
        {60, QStringLiteral("01:00")},
        {75, QStringLiteral("01:15")},
        {599, QStringLiteral("09:59")},
        {3600, QStringLiteral("60:00")},
        {3725, QStringLiteral("62:05")},
        {6000, QStringLiteral("100:00")},
        {-75, QStringLiteral("00:00")},
        {std::numeric_limits<int>::min(), QStringLiteral("00:00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds), c.expected) << c.seconds;
}
