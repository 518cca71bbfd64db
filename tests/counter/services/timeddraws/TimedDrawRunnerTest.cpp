#include "counter/services/timeddraws/TimedDrawRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "counter/services/draws/TimedDraws.h"
#include "counter/services/lottery/ManualDraw.h"
#include "counter/services/lottery/ParticipantList.h"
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
    // A manual roll is under way when the minute comes: the timed draw starts once it has ended.
    AddHandParticipant(QStringLiteral("贵宾1"));
    page.Level().setCurrentIndex(page.Level().findText(QStringLiteral("一等奖")));
    page.PrizeName().setText(QStringLiteral("奖杯"));
    page.AutoStop().setChecked(true);
    page.StopTime().setCurrentIndex(0);
    int waits = 0;
    events.onWait = [&] {
        if (++waits != 3)
            return;
        At(QTime(20, 10));
        runner.StartDueTimedDraw(clock.Now());
        EXPECT_EQ(Count(QStringLiteral("gift")), 0) << "nothing drawn inside the running roll";
    };
    draws.Draw().StartManualDraw();
    EXPECT_EQ(Rows(QStringLiteral("select jp from gift")), QStringList{"奖杯"});
    QCoreApplication::processEvents();
    EXPECT_EQ(Count(QStringLiteral("gift")), 5) << "the manual win, then the timed draw's four";
}

TEST_F(TimedDrawRunnerTest, ADrawDueDuringTheOpeningNoticeStartsAfterTheRunningDraw)
{
    // The scheduler's next minute comes while the 20:10 draw's opening notice is spoken, with a draw of its own.
    for (int seat = 5; seat <= 8; ++seat)
        AddOnlineSeat(
            QStringLiteral("10.0.0.%1").arg(seat), QStringLiteral("A%1").arg(seat), {}, clock.Now().addSecs(-3600), 0);
    ASSERT_TRUE(StoreNewTimedDraw(*database, QTime(20, 11), {{QStringLiteral("一等奖"), 1, 9, cola}}));
    bool ticked = false;
    speakHook = [&] {
        if (std::exchange(ticked, true))
            return;
        At(QTime(20, 11));
        runner.MinuteStep(clock.Now());
        EXPECT_EQ(Count(QStringLiteral("gift")), 0) << "nothing drawn inside the notice";
    };
    At(QTime(20, 10));
    runner.MinuteStep(clock.Now());
    EXPECT_EQ(Rows(QStringLiteral("select jx,sl from gift order by ID")),
              (QStringList{"二等奖|2", "二等奖|2", "二等奖|2", "一等奖|1", "一等奖|9"}))
        << "the 20:10 draw's four wins, then the 20:11 draw's";
}

// A draw runs once a day at each time it is set to: again on the next day, again after it was moved to a
// later time of the same day, and not at a minute that found nobody online.
TEST_F(TimedDrawRunnerTest, OnceADayAtEachTime)
{
    At(QTime(20, 10));
    runner.StartDueTimedDraw(clock.Now());
    ASSERT_EQ(Count(QStringLiteral("gift")), 4);

    ASSERT_TRUE(RetimeTimedDraw(*database, drawId, QTime(21, 0)));
    At(QTime(21, 0));
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), 8) << "retimed after it ran";
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), 8) << "a second test of the same minute";

    // The next day: nobody online at first, then the seats come back within the minute.
    ASSERT_TRUE(database->Execute(QStringLiteral("update computer set online=0")));
    const QDateTime nextDay(QDate(2026, 12, 13), QTime(21, 0));
    clock.Set(nextDay);
    runner.StartDueTimedDraw(nextDay);
    EXPECT_EQ(Count(QStringLiteral("gift")), 8);
    ASSERT_TRUE(database->Execute(QStringLiteral("update computer set online=1")));
    page.AutoLottery().click(); // off
    page.AutoLottery().click(); // on again in the draw's minute
    EXPECT_EQ(Count(QStringLiteral("gift")), 12);
    page.AutoLottery().click();
    page.AutoLottery().click();
    EXPECT_EQ(Count(QStringLiteral("gift")), 12) << "switched off and on again: it has run at this time today";
}

TEST_F(TimedDrawRunnerTest, ARestartWithinTheMinuteDoesNotRunTheDrawAgain)
{
    At(QTime(20, 10));
    runner.StartDueTimedDraw(clock.Now());
    ASSERT_EQ(Count(QStringLiteral("gift")), 4);

    // As at a start-up: the runner is made before the settings are loaded, and starts with the levels.
    TimedDrawRunner restarted{page, draws};
    draws.FillPrizeNameCombo();
    restarted.StartDueTimedDraw(clock.Now().addSecs(30));
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);

    clock.Set(QDateTime(QDate(2026, 12, 13), QTime(20, 10)));
    TimedDrawRunner nextDay{page, draws};
    draws.FillPrizeNameCombo();
    EXPECT_EQ(Count(QStringLiteral("gift")), 8) << "the start tests the current minute";
    nextDay.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), 8);
}

// A draw due while the page has none of its levels draws nobody: it has not run, and its notice is not
// spoken. A runner whose levels are not loaded yet starts nothing until they are.
TEST_F(TimedDrawRunnerTest, ADrawWithoutItsLevelsHasNotRun)
{
    At(QTime(20, 10));
    page.Level().clear();
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);
    EXPECT_TRUE(spoken.isEmpty());
    EXPECT_EQ(settings.ReadSetting(Setting::Giftran), QString());

    TimedDrawRunner starting{page, draws};
    starting.ApplyAutoLottery(); // the settings load
    starting.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), 0);
    draws.FillPrizeNameCombo();
    EXPECT_EQ(Count(QStringLiteral("gift")), 4);
    EXPECT_EQ(spoken.first(), QStringLiteral("各位顾客朋友请注意,现在开始抽奖!请留意广播中奖信息!"));
}

// The program is asked to end during a timed draw, at one of its steps.
struct EndingCase
{
    const char* name;
    const char* step;
    int winsAtTheEnd; // the roll under way ends with no win, and no later winner is drawn
    bool ran;         // kept as run today: a roll had begun
};

void PrintTo(const EndingCase& test, std::ostream* out)
{
    *out << test.name;
}

class TimedDrawEndingTest : public TimedDrawRunnerTest, public ::testing::WithParamInterface<EndingCase>
{
};

// An end in the opening notice leaves the draw not run, and a restart within its minute runs it whole; once a
// roll has begun the draw has run, and the restart leaves it.
TEST_P(TimedDrawEndingTest, TheDrawHasRunOnceItsFirstRollBegan)
{
    const std::string step = GetParam().step;
    speakHook = [&] {
        if ((step == "notice" && spoken.size() == 1) || (step == "win" && spoken.size() == 2))
            events.ending = true;
    };
    events.onWait = [&] {
        if (step == "roll" && events.waits.size() == 60)
            events.ending = true;
    };
    At(QTime(20, 10));
    runner.StartDueTimedDraw(clock.Now());
    EXPECT_EQ(Count(QStringLiteral("gift")), GetParam().winsAtTheEnd);
    if (step == "roll") {
        EXPECT_EQ(events.waits.size(), 60) << "no step and no win pause after the end";
    }
    EXPECT_FALSE(state.drawRunning);
    const QString ran = QString::number(drawId) + QStringLiteral("@2026-12-12 20:10");
    EXPECT_EQ(settings.ReadSetting(Setting::Giftran), GetParam().ran ? ran : QString());

    // Restarted within the minute.
    events.ending = false;
    speakHook = nullptr;
    events.onWait = nullptr;
    clock.Set(clock.Now().addSecs(30));
    TimedDrawRunner restarted{page, draws};
    draws.FillPrizeNameCombo();
    EXPECT_EQ(Count(QStringLiteral("gift")), GetParam().ran ? GetParam().winsAtTheEnd : 4);
    EXPECT_EQ(settings.ReadSetting(Setting::Giftran), ran);
}

INSTANTIATE_TEST_SUITE_P(Steps,
                         TimedDrawEndingTest,
                         ::testing::Values(EndingCase{"InTheNotice", "notice", 0, false},
                                           EndingCase{"InTheFirstRoll", "roll", 0, true},
                                           EndingCase{"InTheFirstWinsSpeech", "win", 1, true}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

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
