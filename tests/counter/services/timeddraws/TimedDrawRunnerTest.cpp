#include "counter/services/timeddraws/TimedDrawRunner.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTreeWidget>

#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/ManualDraw.h"
#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

class TimedDrawRunnerTest : public LotteryFixture
{
protected:
    TimedDrawRunnerTest()
    {
        clock.Set(QDateTime(QDate(2026, 12, 12), QTime(20, 9, 0)));
        for (const char* level : {"一等奖品", "一等奖", "二等奖"})
            EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO gift_name (nam) VALUES (?)"),
                                          {QString::fromUtf8(level)}));
        draws.FillPrizeNameCombo();
        cola = AddPrize(QStringLiteral("可乐"), 3, 50);
        for (int seat = 1; seat <= 4; ++seat)
            AddOnlineSeat(QStringLiteral("10.0.0.%1").arg(seat),
                          QStringLiteral("A%1").arg(seat),
                          {},
                          clock.Now().addSecs(-3600),
                          0);
        drawId = *StoreNewTimedDraw(
            *database, QTime(20, 10), {{QStringLiteral("一等奖"), 1, 1, cola}, {QStringLiteral("二等奖"), 3, 2, cola}});
        page.AutoLottery().setChecked(true);
    }

    void At(const QTime& time) { clock.Set(QDateTime(QDate(2026, 12, 12), time)); }

    int cola = 0;
    int drawId = 0;
    TimedDrawRunner runner{page, draws};
};

TEST_F(TimedDrawRunnerTest, TheDrawRunsAtItsMinuteLastLineFirst)
{
    runner.StartDueTimedDraw(QDateTime(QDate(2026, 12, 12), QTime(20, 9)));
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);
    EXPECT_EQ(page.NextDrawLabel().text(), QStringLiteral("20:10 有定时抽奖"));

    At(QTime(20, 10));
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Rows(QStringLiteral("select jx,sl,jp from gift order by ID")),
              (QStringList{"二等奖|2|可乐", "二等奖|2|可乐", "二等奖|2|可乐", "一等奖|1|可乐"}));
    EXPECT_EQ(page.Participants().topLevelItemCount(), 0);
    EXPECT_EQ(spoken.first(), QStringLiteral("各位顾客朋友请注意,现在开始抽奖!请留意广播中奖信息!"));
    EXPECT_EQ(spoken.size(), 5);

    runner.StartDueTimedDraw(clock.Now()); // a repeated tick of the same minute
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);
    At(QTime(20, 11));
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(page.NextDrawLabel().text(), QStringLiteral("今天无抽奖任务"));
}

TEST_F(TimedDrawRunnerTest, FewerParticipantsThanWinnersAndNoBroadcast)
{
    ASSERT_TRUE(database->Execute(QStringLiteral("update computer set online=0 where ip in ('10.0.0.3','10.0.0.4')")));
    SetSetting(Setting::Giftzdb, QStringLiteral("0"));
    At(QTime(20, 10));
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Rows(QStringLiteral("select jx from gift order by ID")), (QStringList{"二等奖", "二等奖"}));
    EXPECT_EQ(spoken.size(), 2) << "two wins, no notice before";
}

TEST_F(TimedDrawRunnerTest, SwitchingOnInTheMinuteRunsOnceADay)
{
    At(QTime(20, 10, 20));
    page.AutoLottery().click(); // off
    EXPECT_FALSE(page.NextDrawLabel().isVisibleTo(&page));
    EXPECT_EQ(settings.ReadSetting(Setting::Giftauto), QStringLiteral("0"));
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);

    page.AutoLottery().click(); // on in the draw's minute
    EXPECT_TRUE(page.NextDrawLabel().isVisibleTo(&page));
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);

    page.AutoLottery().click();
    page.AutoLottery().click();
    runner.StartDueTimedDraw(QDateTime(QDate(2026, 12, 12), QTime(20, 10))); // the caught-up minute
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);
}

TEST_F(TimedDrawRunnerTest, NothingRunsWhileAutomaticDrawingIsOff)
{
    page.AutoLottery().setChecked(false);
    runner.ApplyAutoLottery();
    runner.MinuteStep(QDateTime(QDate(2026, 12, 12), QTime(20, 10)));
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);
    EXPECT_FALSE(page.NextDrawLabel().isVisibleTo(&page));
    EXPECT_TRUE(page.NextDrawLabel().text().isEmpty());

    page.AutoLottery().setChecked(true);
    runner.MinuteStep(QDateTime(QDate(2026, 12, 12), QTime(20, 10)));
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);
}

TEST_F(TimedDrawRunnerTest, ADueDrawWaitsForTheRunningOne)
{
    state.drawRunning = true;
    At(QTime(20, 10));
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);
    state.drawRunning = false;
    emit draws.Draw().DrawFinished();
    QCoreApplication::processEvents();
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);
}

TEST_F(TimedDrawRunnerTest, LevelsMatchExactlyBeforeByPrefix)
{
    ASSERT_TRUE(database->Execute(QStringLiteral("delete from gift_d")));
    ASSERT_TRUE(SaveDrawLine(*database, 0, drawId, {QStringLiteral("一等奖"), 1, 1, cola}));
    ASSERT_TRUE(SaveDrawLine(*database, 0, drawId, {QStringLiteral("二等"), 1, 1, cola}));
    ASSERT_TRUE(SaveDrawLine(*database, 0, drawId, {QStringLiteral("三等奖"), 1, 1, cola})); // no such level
    ASSERT_TRUE(SaveDrawLine(*database, 0, drawId, {QStringLiteral("一等奖"), 1, 1, 999}));  // goods gone
    runner.RunTimedDraw(drawId);
    EXPECT_EQ(Rows(QStringLiteral("select jx from gift order by ID")), (QStringList{"二等奖", "一等奖"}));
}

} // namespace
