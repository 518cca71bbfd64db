/*
 * Checks the number readers and writers, which pull a number from the start of free text and write
 * numbers back as short text. Unreadable input reads as zero, and results past the int range are
 * clamped rather than wrapped.
 */
#include "common/text/NumberText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(NumberTextTest, LeadingIntReadsTheLeadingDigits)
{
    struct Case
    {
        QString text;
        int expected;
    };
    // LeadingInt skips leading whitespace, takes an optional sign, then ASCII digits, and stops at
    // the first other character. The sign must touch a digit, so "- 5" and "-" give 0. A decimal
    // point or exponent ends the number, so "12.9" gives 12 and "1e3" gives 1.
    const Case cases[] = {
        {QStringLiteral("20166"), 20166},
        {QStringLiteral("  42abc"), 42},
        {QStringLiteral("\t-7"), -7},
        {QStringLiteral("+15秒"), 15},
        {QStringLiteral("10秒"), 10},
        {QStringLiteral("12.9"), 12},
        {QStringLiteral("1e3"), 1},
        {QStringLiteral(""), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("- 5"), 0},
        {QStringLiteral("-"), 0},
        {QStringLiteral("x12"), 0},
        {QStringLiteral("１２"), 0}, // full-width digits are no digits here
        {QStringLiteral("99999999999"), std::numeric_limits<int>::max()},
        {QStringLiteral("-2147483648"), std::numeric_limits<int>::min()},
        {QStringLiteral("-99999999999"), std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingInt(c.text), c.expected) << c.text.toStdString();
}

TEST(NumberTextTest, LeadingNumberReadsDecimalsAndWholeFieldsCutTowardZero)
{
    struct Case
    {
        QString text;
        double number;
        int whole;
    };
    // LeadingNumber accepts a fraction with digits on either side of the point and an exponent
    // that has digits. LeadingWholeNumber cuts the result toward zero, so -2.9 gives -2 and -0.5
    // gives 0. "inf" is not read as a number. 1e400 overflows to infinity, whose whole value
    // clamps to the int maximum, while 1e-400 underflows to 0.
    const Case cases[] = {
        {QStringLiteral("12.5"), 12.5, 12},
        {QStringLiteral(" 3.75元"), 3.75, 3},
        {QStringLiteral("-2.9"), -2.9, -2},
        {QStringLiteral("-0.5"), -0.5, 0},
        {QStringLiteral(".5"), 0.5, 0},
        {QStringLiteral("7."), 7.0, 7},
        {QStringLiteral("1e3"), 1000.0, 1000},
        {QStringLiteral("2e"), 2.0, 2}, // an exponent without digits is not part of the number
        {QStringLiteral("2e+x"), 2.0, 2},
        {QStringLiteral("1,5"), 1.0, 1}, // the decimal point is always "."
        {QStringLiteral("."), 0.0, 0},
        {QStringLiteral(""), 0.0, 0},
        {QStringLiteral("abc"), 0.0, 0},
        {QStringLiteral("inf"), 0.0, 0},
        {QStringLiteral("1e400"), std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
        {QStringLiteral("1e-400"), 0.0, 0},
        {QStringLiteral("3000000000"), 3e9, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text.toStdString();
        EXPECT_EQ(LeadingWholeNumber(c.text), c.whole) << c.text.toStdString();
    }
}

TEST(NumberTextTest, NumbersWrittenPlainWhenWholeElsePercentThirteenG)
{
    struct Case
    {
        double value;
        QString expected;
    };
    // Whole values are written with no fraction, even 1e15 and -0.0, which gives "0". Other values
    // use 13 significant digits, so 2/3 ends in ...667. At that width 0.1 + 0.2 rounds to "0.3".
    const Case cases[] = {
        {12.5, QStringLiteral("12.5")},
        {0.3, QStringLiteral("0.3")},
        {0.1 + 0.2, QStringLiteral("0.3")},
        {5.0, QStringLiteral("5")},
        {-3.0, QStringLiteral("-3")},
        {-0.0, QStringLiteral("0")},
        {1e15, QStringLiteral("1000000000000000")},
        {2.0 / 3.0, QStringLiteral("0.6666666666667")},
        {1234567.891, QStringLiteral("1234567.891")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

// Only values under ten get a leading zero; larger values are written as they are.
TEST(NumberTextTest, ZeroPaddedBelowTen)
{
    EXPECT_EQ(ZeroPadded(0), QStringLiteral("00"));
    EXPECT_EQ(ZeroPadded(9), QStringLiteral("09"));
    EXPECT_EQ(ZeroPadded(10), QStringLiteral("10"));
    EXPECT_EQ(ZeroPadded(2016), QStringLiteral("2016"));
}
