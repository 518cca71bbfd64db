/*
 * Checks the winners' marquee: WinnersMarqueeHtml turns each win into a block of seat, prize
 * class, prize and a yyyy-MM-dd HH:mm:ss time between <br> tags, escapes every value for HTML and
 * gives an empty string for no wins. RecentWins reads the gift table through the fixture's
 * database and keeps wins from the start of the seventh day before the given time onward.
 */
#include "counter/core/handlers/MarqueeHtml.h"

#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"

namespace {

TEST(MarqueeHtmlTest, OneBlockPerWinInOrder)
{
    const QList<MarqueeWin> wins = {
        {QStringLiteral("12"),
         QStringLiteral("一等奖"),
         QStringLiteral("可乐"),
         QDateTime(QDate(2026, 5, 8), QTime(9, 5, 3))},
        {QStringLiteral("3"),
         QStringLiteral("二等奖"),
         QStringLiteral("雪碧"),
         QDateTime(QDate(2026, 5, 9), QTime(21, 0, 0))},
    };
    // Each block starts and ends with <br>, so two wins meet as <br><br>; the blocks keep the
    // order of the list.
    EXPECT_EQ(WinnersMarqueeHtml(wins).toStdString(),
              "<br>恭喜:12号机中一等奖<br>奖品:可乐<br>时间:2026-05-08 09:05:03<br>"
              "<br>恭喜:3号机中二等奖<br>奖品:雪碧<br>时间:2026-05-09 21:00:00<br>");
    EXPECT_EQ(WinnersMarqueeHtml({}), QString());
}

TEST(MarqueeHtmlTest, EveryValueIsEscaped)
{
    const QList<MarqueeWin> wins = {{QStringLiteral("<script>alert(1)</script>"),
                                     QStringLiteral("a&b"),
                                     QStringLiteral("<img src=x onerror='go()'>\""),
                                     QDateTime(QDate(2026, 5, 8), QTime(9, 5, 3))}};
    const QString html = WinnersMarqueeHtml(wins);
    // <, >, &, ' and " all become entities (&lt; &gt; &amp; &#39; &quot;), so no tag a seat could
    // run survives.
    EXPECT_EQ(html.toStdString(),
              "<br>恭喜:&lt;script&gt;alert(1)&lt;/script&gt;号机中a&amp;b<br>奖品:&lt;img src=x "
              "onerror=&#39;go()&#39;&gt;&quot;<br>时间:2026-05-08 09:05:03<br>");
    EXPECT_FALSE(html.contains(u"<script"));
    EXPECT_FALSE(html.contains(u"<img"));
}

class RecentWinsTest : public HandlerFixture
{
protected:
    void AddWin(const QString& seat, const QDateTime& when)
    {
        ASSERT_TRUE(database->Execute(QStringLiteral("INSERT INTO gift (hjz,jx,jp,tim) VALUES (?,?,?,?)"),
                                      {seat, QStringLiteral("一等奖"), QStringLiteral("可乐"), when}));
    }
};

// The cut is by calendar day, not by hours: 23:59:59 eight days back is left out, midnight seven
// days back is kept, and a win dated two days ahead is still returned.
TEST_F(RecentWinsTest, LastSevenCalendarDays)
{
    const QDate today = clock.Now().date();
    AddWin(QStringLiteral("eight"), QDateTime(today.addDays(-8), QTime(23, 59, 59)));
    AddWin(QStringLiteral("seven"), QDateTime(today.addDays(-7), QTime(0, 0, 0)));
    AddWin(QStringLiteral("today"), QDateTime(today, QTime(13, 0, 0)));
    AddWin(QStringLiteral("ahead"), QDateTime(today.addDays(2), QTime(8, 0, 0)));
    QStringList seats;
    for (const MarqueeWin& win : RecentWins(*database, clock.Now()))
        seats << win.hjz;
    EXPECT_EQ(seats, QStringList({QStringLiteral("seven"), QStringLiteral("today"), QStringLiteral("ahead")}));
}

} // namespace
