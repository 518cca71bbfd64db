/*
 * Checks order numbers, which are the local date and time to the second followed by the
 * milliseconds. Milliseconds from 0 through 10 take two digits and from 11 up take three, so a
 * number has 16 or 17 digits. OrderNumberSource remembers the last number it handed out. When the
 * clock repeats or goes back, it steps one millisecond past that number instead of repeating it.
 * NewOrderNumber keeps such state across calls, so a clock that never moves still gives distinct
 * numbers.
 */
#include "common/text/OrderNumber.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "tests/support/FakeClock.h"

namespace {

// Fixes the date and second and varies only the millisecond.
QDateTime At(int millisecond)
{
    return QDateTime(QDate(2016, 5, 28), QTime(9, 5, 3, millisecond));
}

} // namespace

TEST(OrderNumberTest, MillisecondEndingsTable)
{
    struct Case
    {
        int millisecond;
        QString expected;
    };
    const Case cases[] = {
        {0, QStringLiteral("2016052809050300")},
        {4, QStringLiteral("2016052809050304")},
        {9, QStringLiteral("2016052809050309")},
        {10, QStringLiteral("2016052809050310")},
        {11, QStringLiteral("20160528090503011")},
        {45, QStringLiteral("20160528090503045")},
        {99, QStringLiteral("20160528090503099")},
        {100, QStringLiteral("20160528090503100")},
        {999, QStringLiteral("20160528090503999")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOrderNumber(At(c.millisecond)), c.expected) << c.millisecond;
    EXPECT_EQ(FormatOrderNumber(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 500))),
              QStringLiteral("20241231235959500"));
}

TEST(OrderNumberTest, SameMillisecondOrClockSetBackStepsPastTheLastNumber)
{
    OrderNumberSource source;
    // After 09 comes 10, then 011, then 012 even though the clock fell back to 5. A later clock
    // time of 500 is used as it stands.
    EXPECT_EQ(source.Next(At(9)), QStringLiteral("2016052809050309"));
    EXPECT_EQ(source.Next(At(9)), QStringLiteral("2016052809050310"));
    EXPECT_EQ(source.Next(At(9)), QStringLiteral("20160528090503011"));
    EXPECT_EQ(source.Next(At(5)), QStringLiteral("20160528090503012")); // the clock went back
    EXPECT_EQ(source.Next(At(500)), QStringLiteral("20160528090503500"));
    // Stepping carries into the next second.
    OrderNumberSource atEnd;
    const QDateTime last = QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59, 999));
    // The first call uses millisecond 999 of the year's last second. The second call steps to
    // millisecond 0 of the next second, written with two digits.
    atEnd.Next(last);
    EXPECT_EQ(atEnd.Next(last), QStringLiteral("2017010100000000"));
}

TEST(OrderNumberTest, NewOrderNumberNeverRepeatsWithinTheProcess)
{
    const FakeClock clock(QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5, 6)));
    const QRegularExpression form(QStringLiteral("^[0-9]{16,17}$"));
    QSet<QString> seen;
    // The fake clock never moves, so the 2000 distinct numbers come from stepping alone.
    for (int i = 0; i < 2000; ++i) {
        const QString number = NewOrderNumber(clock);
        EXPECT_TRUE(form.match(number).hasMatch()) << number.toStdString();
        seen.insert(number);
    }
    EXPECT_EQ(seen.size(), 2000);
}
