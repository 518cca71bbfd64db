/*
 * Tests how timed draws are stored: a header row in gift_x with its time, and lines in gift_d
 * keyed by the header's ID. It covers the ten-minute spacing rule between draw times, loading
 * lines joined with their goods, and rewriting one line in place. Each line is given as a level,
 * two numbers and a goods id, stored in jx, me, jlsl and jpid.
 */
#include "counter/services/draws/TimedDraws.h"

#include <gtest/gtest.h>

#include "tests/counter/support/HandlerFixture.h"

namespace {

class TimedDrawsTest : public HandlerFixture
{
protected:
    // Stores a one-line draw at the given time and returns its id; if storing fails, the
    // expectation fails and 0 is returned.
    int AddDraw(const QTime& time)
    {
        const std::optional<int> id = StoreNewTimedDraw(*database, time, {{QStringLiteral("一等奖"), 1, 1, 1}});
        EXPECT_TRUE(id);
        return id.value_or(0);
    }

    // The outer optional is empty only when the lookup fails, which is flagged here. An inner time
    // means a conflicting draw, turned into its message, and no conflict gives an empty string.
    // exclude skips one draw's own row.
    QString Conflict(const QTime& time, int exclude = 0)
    {
        const std::optional<std::optional<QTime>> conflict = FindSpacingConflict(*database, time, exclude);
        EXPECT_TRUE(conflict);
        return conflict && *conflict ? SpacingConflictText(**conflict) : QString();
    }
};

TEST_F(TimedDrawsTest, DrawsAreNeverLessThanTenMinutesApart)
{
    AddDraw(QTime(20, 0));
    const int late = AddDraw(QTime(20, 30));
    // 20:09 is nine minutes after 20:00 and clashes; 20:10 is exactly ten minutes after and
    // passes, so the limit is inclusive.
    EXPECT_EQ(Conflict(QTime(20, 9)), QStringLiteral("您有一项 20:00 的抽奖活动!两次活动时间间隔不能小于10分钟哦!"));
    EXPECT_EQ(Conflict(QTime(20, 10)), QString());
    // Moving the 20:30 draw to 20:25 ignores that draw itself, and 20:00 is 25 minutes away; moved
    // to 20:05, it still clashes with 20:00.
    EXPECT_EQ(Conflict(QTime(20, 25), late), QString()) << "the retimed draw itself does not count";
    EXPECT_FALSE(Conflict(QTime(20, 5), late).isEmpty());

    AddDraw(QTime(23, 55));
    // The distance does not wrap past midnight: 00:03 is measured 1432 minutes from 23:55 and
    // passes.
    EXPECT_EQ(Conflict(QTime(0, 3)), QString()) << "23:55 and 00:03 are 1432 minutes apart";
}

TEST_F(TimedDrawsTest, ANewDrawIsStoredWithAllItsLinesOrNotAtAll)
{
    const std::optional<int> id = StoreNewTimedDraw(
        *database, QTime(20, 10), {{QStringLiteral("一等奖"), 1, 1, 5}, {QStringLiteral("二等奖"), 3, 2, 5}});
    ASSERT_TRUE(id);
    EXPECT_EQ(Rows(QStringLiteral("select ID,tim from gift_x")), QStringList{QString::number(*id) + "|20:10:00"});
    EXPECT_EQ(Rows(QStringLiteral("select did,jx,me,jlsl,jpid from gift_d order by ID")),
              (QStringList{QString::number(*id) + "|一等奖|1|1|5", QString::number(*id) + "|二等奖|3|2|5"}));

    // The trigger refuses any line named 坏, so the next draw's second line fails after its first
    // line was written.
    ASSERT_TRUE(database->Execute(QStringLiteral("CREATE TRIGGER no_second BEFORE INSERT ON gift_d WHEN NEW.jx='坏' "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(StoreNewTimedDraw(
        *database, QTime(21, 0), {{QStringLiteral("一等奖"), 1, 1, 5}, {QStringLiteral("坏"), 1, 1, 5}}));
    // The counts stay at the first draw's one header and two lines, so the failed draw left no
    // header or line behind.
    EXPECT_EQ(Count(QStringLiteral("gift_x")), 1);
    EXPECT_EQ(Count(QStringLiteral("gift_d")), 2);

    // Deleting a draw removes its lines as well.
    ASSERT_TRUE(DeleteTimedDraw(*database, *id));
    EXPECT_EQ(Count(QStringLiteral("gift_x")) + Count(QStringLiteral("gift_d")), 0);
}

TEST_F(TimedDrawsTest, LinesReadTheirGoodsAndRunLastFirst)
{
    const qint64 cola = AddGoods(QStringLiteral("可乐"), 3, 10, 2);
    const std::optional<int> id = StoreNewTimedDraw(
        *database,
        QTime(20, 10),
        {{QStringLiteral("一等奖"), 1, 1, static_cast<int>(cola)}, {QStringLiteral("二等奖"), 3, 2, 999}});
    ASSERT_TRUE(id);
    // Lines come back last stored first, each joined with its goods row for the prize name and
    // unit.
    const std::optional<QList<DrawLine>> lines = LoadDrawLines(*database, *id, true);
    ASSERT_TRUE(lines && lines->size() == 2);
    EXPECT_EQ(lines->at(0).level, QStringLiteral("二等奖"));
    // The line pointing at the missing goods id 999 still loads, with goodsId 0.
    EXPECT_EQ(lines->at(0).goodsId, 0) << "its goods row is gone";
    EXPECT_EQ(lines->at(1).prize, QStringLiteral("可乐"));
    EXPECT_EQ(lines->at(1).unit, QStringLiteral("瓶"));

    // Rewrites the line in place, and its did stays the draw's id.
    ASSERT_TRUE(SaveDrawLine(*database, lines->at(1).id, 0, {QStringLiteral("特等奖"), 2, 4, static_cast<int>(cola)}));
    EXPECT_EQ(Rows(QStringLiteral("select did,jx,me,jlsl from gift_d where ID=?"), {lines->at(1).id}),
              QStringList{QString::number(*id) + "|特等奖|2|4"});
}

} // namespace
