/*
 * Checks the request-hour setting: RequestHourMask parses the setting text into a mask, and
 * RequestHoursText, IsRequestHour and SongsClosedText all read that mask, so each case parses
 * first and renders second.
 */
#include "counter/core/handlers/RequestHours.h"

#include <gtest/gtest.h>

namespace {

// Qt's toStdString yields UTF-8, so results compare directly with the narrow literals below.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

TEST(RequestHoursTest, HoursTextTable)
{
    // Bit n of the parsed number opens hour n, so "1" gives hour 0 and "8388608" gives hour 23.
    // "5.9" is read as 5, binary 101, which gives hours 0 and 2. Text that is not a number gives
    // no hours.
    const struct
    {
        const char* dsongt;
        const char* text;
    } cases[] = {
        {"4194048", "8点、9点、10点、11点、12点、13点、14点、15点、16点、17点、18点、19点、20点、21点、"},
        {"16777215",
         "0点、1点、2点、3点、4点、5点、6点、7点、8点、9点、10点、11点、12点、13点、14点、15点、16点、17点、18点、19点"
         "、20点、21点、"
         "22点、23点、"},
        {"1", "0点、"},
        {"8388608", "23点、"},
        {"0", ""},
        {"", ""},
        {"abc", ""},
        {"5.9", "0点、2点、"},
        // Bits above hour 23 mean nothing.
        {"16777216", ""},
        {"25165824", "23点、"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(RequestHoursText(RequestHourMask(QString::fromUtf8(c.dsongt)))), c.text) << c.dsongt;
}

TEST(RequestHoursTest, OpenHoursOfTheDefaultMask)
{
    const quint32 mask = RequestHourMask(QStringLiteral("4194048"));
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(IsRequestHour(mask, hour), hour >= 8 && hour <= 21) << hour;
    // An hour outside 0 to 23 is closed even when every bit is set.
    EXPECT_FALSE(IsRequestHour(0xFFFFFFFFu, 24));
    EXPECT_FALSE(IsRequestHour(0xFFFFFFFFu, -1));
}

TEST(RequestHoursTest, ClosedTextNamesTheHours)
{
    EXPECT_EQ(Utf8(SongsClosedText(RequestHourMask(QStringLiteral("4194048")))),
              "当前时段不可点歌,本网吧点歌时段为:8点、9点、10点、11点、12点、13点、14点、15点、16点、17点、18点、19点、"
              "20点、21点、欢迎届时再来点歌哦!");
}

} // namespace
