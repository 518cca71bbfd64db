/*
 * Checks the date and time text helpers against tables of fixed local moments. The helpers produce
 * four forms: a zero-padded numeric date and time, a Chinese date with hour and minute, a Chinese
 * date that ends at its last non-zero part, and hour-minute and notice forms. Every helper turns
 * an invalid QDateTime into an empty QString.
 */
#include "common/text/DateTimeText.h"

#include <gtest/gtest.h>

namespace {

// Builds a local QDateTime whose milliseconds are always zero, because QTime gets only hour,
// minute and second.
QDateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

TEST(DateTimeTextTest, FormatDateTimeTable)
{
    EXPECT_EQ(FormatDateTime(At(2016, 5, 28, 9, 5, 3)), QStringLiteral("2016-05-28 09:05:03"));
    EXPECT_EQ(FormatDateTime(At(2016, 11, 30, 23, 59, 59)), QStringLiteral("2016-11-30 23:59:59"));
    EXPECT_EQ(FormatDateTime(At(1899, 12, 30, 0, 0, 0)), QStringLiteral("1899-12-30 00:00:00"));
    // Year 5 comes out as "05", so the year is padded to at least two digits, not four.
    EXPECT_EQ(FormatDateTime(At(5, 1, 2, 3, 4, 5)), QStringLiteral("05-01-02 03:04:05"));
    EXPECT_EQ(FormatDateTime(QDateTime()), QString());
}

TEST(DateTimeTextTest, FormatChineseDateTimeTable)
{
    // Seconds are dropped, not rounded: 09:05:59 gives 09:05.
    EXPECT_EQ(FormatChineseDateTime(At(2016, 5, 28, 9, 5, 59)), QStringLiteral("2016年05月28日09:05"));
    EXPECT_EQ(FormatChineseDateTime(At(2024, 12, 31, 23, 10, 0)), QStringLiteral("2024年12月31日23:10"));
    EXPECT_EQ(FormatChineseDateTime(At(2024, 1, 1, 0, 0, 0)), QStringLiteral("2024年01月01日00:00"));
    EXPECT_EQ(FormatChineseDateTime(QDateTime()), QString());
}

TEST(DateTimeTextTest, PlainDateTextEndsAtTheLastPartThatIsNotZero)
{
    struct Case
    {
        QDateTime when;
        QString expected;
    };
    // Only trailing zero parts are dropped. A zero in the middle stays, so 8:00:01 gives 8时0分1秒,
    // and hour 0 stays when the minutes are not zero. Midnight leaves the date alone.
    const Case cases[] = {
        {At(2024, 3, 9, 9, 5, 7), QStringLiteral("2024年3月9日9时5分7秒")},
        {At(2024, 3, 9, 14, 30, 0), QStringLiteral("2024年3月9日14时30分")},
        {At(2024, 3, 9, 8, 0, 0), QStringLiteral("2024年3月9日8时")},
        {At(2024, 3, 9, 8, 0, 1), QStringLiteral("2024年3月9日8时0分1秒")},
        {At(2024, 3, 9, 0, 5, 0), QStringLiteral("2024年3月9日0时5分")},
        {At(2024, 3, 9, 0, 0, 0), QStringLiteral("2024年3月9日")},
        {At(2024, 12, 31, 23, 59, 59), QStringLiteral("2024年12月31日23时59分59秒")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainDateText(c.when), c.expected) << c.expected.toStdString();
}

TEST(DateTimeTextTest, HourMinuteAndNoticeTimes)
{
    EXPECT_EQ(FormatHourMinute(At(2016, 5, 28, 8, 5, 59)), QStringLiteral("08:05"));
    EXPECT_EQ(FormatHourMinute(At(2016, 5, 28, 23, 59, 0)), QStringLiteral("23:59"));
    // The notice form puts the time first and the date after it.
    EXPECT_EQ(FormatNoticeTime(At(2016, 5, 28, 9, 5, 3)), QStringLiteral("09:05 2016-05-28"));
    EXPECT_EQ(FormatHourMinute(QDateTime()), QString());
    EXPECT_EQ(FormatNoticeTime(QDateTime()), QString());
}
