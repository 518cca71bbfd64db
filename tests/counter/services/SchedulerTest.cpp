#include "counter/services/Scheduler.h"

#include <chrono>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QStringList>
#include <QTimer>

#include "counter/core/contracts/CounterState.h"
#include "platform/widgets/TimerStep.h"
#include "platform/widgets/WaitWithEvents.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

namespace {

// Records the steps in the order they run, each minute step with its minute as HH:MM.
class RecordingSteps final : public SchedulerSteps
{
public:
    void SongStep() override { steps.append(QStringLiteral("song")); }
    void MinuteStep(const QDateTime& minute) override
    {
        steps.append(minute.toString(QStringLiteral("HH:mm")));
        if (onMinute)
            onMinute();
    }
    void CallStep() override { steps.append(QStringLiteral("call")); }

    QStringList Minutes() const
    {
        QStringList minutes = steps;
        minutes.removeAll(QStringLiteral("song"));
        minutes.removeAll(QStringLiteral("call"));
        return minutes;
    }

    QStringList steps;
    std::function<void()> onMinute;
};

class SchedulerTest : public ::testing::Test
{
protected:
    void TickAt(const QTime& time)
    {
        m_clock.Set(QDateTime(QDate(2026, 12, 12), time));
        m_scheduler.Tick();
    }

    FakeClock m_clock;
    CounterState m_state;
    RecordingSteps m_steps;
    Scheduler m_scheduler{m_clock, m_state, m_steps};
};

TEST_F(SchedulerTest, RunsSongMinuteAndCallStepsInThatOrder)
{
    TickAt(QTime(14, 0, 0));
    EXPECT_EQ(m_steps.steps, (QStringList{"song", "14:00", "call"}));
    m_steps.steps.clear();
    TickAt(QTime(14, 0, 1));
    EXPECT_EQ(m_steps.steps, (QStringList{"song", "call"}));
}

TEST_F(SchedulerTest, CallStepWaitsWhileACallIsBeingAnnounced)
{
    m_state.announcementBusy = true;
    TickAt(QTime(14, 0, 30));
    EXPECT_EQ(m_steps.steps, (QStringList{"song"}));
}

TEST_F(SchedulerTest, NothingBeforeTheFirstTickIsCaughtUp)
{
    TickAt(QTime(14, 3, 1));
    TickAt(QTime(14, 3, 59));
    EXPECT_TRUE(m_steps.Minutes().isEmpty());
}

TEST_F(SchedulerTest, ALateTickStillRunsItsMinuteOnce)
{
    TickAt(QTime(14, 0, 59));
    TickAt(QTime(14, 1, 2)); // second 0 had no tick
    TickAt(QTime(14, 1, 3));
    TickAt(QTime(14, 2, 0));
    EXPECT_EQ(m_steps.Minutes(), (QStringList{"14:01", "14:02"}));
}

TEST_F(SchedulerTest, MinutesOfAStoppedTimerRunInOrder)
{
    TickAt(QTime(14, 0, 30));
    TickAt(QTime(14, 3, 10)); // the timer was stopped while a song was announced
    EXPECT_EQ(m_steps.Minutes(), (QStringList{"14:01", "14:02", "14:03"}));
}

TEST_F(SchedulerTest, AClockSetFarForwardRunsOnlyTheLastFiveMinutes)
{
    TickAt(QTime(14, 0, 30));
    TickAt(QTime(17, 0, 5));
    EXPECT_EQ(m_steps.Minutes(), (QStringList{"16:56", "16:57", "16:58", "16:59", "17:00"}));
}

TEST_F(SchedulerTest, AClockSetBackStartsAgainFromItsNewTime)
{
    TickAt(QTime(14, 0, 30));
    TickAt(QTime(13, 0, 30));
    TickAt(QTime(13, 1, 0));
    EXPECT_EQ(m_steps.Minutes(), (QStringList{"13:01"}));
}

// The timer wired as the counter wires 时钟1 (faster here), every tick 20 s later on the clock. The first
// minute's step waits with window events, as a timed broadcast does: the timer's later ticks run inside it,
// with their song and call steps and the minutes that come meanwhile, each minute once and in order. The wait
// lasts until ten ticks have run in it (or a deadline far beyond them), not a fixed time, so that a busy
// machine's late wake-ups take nothing from what it is checked for.
TEST_F(SchedulerTest, TheTimersTicksRunInsideAMinuteStepThatWaits)
{
    TickAt(QTime(14, 0, 30));
    m_steps.steps.clear();
    bool waited = false;
    QStringList inside; // what ran while the first minute's step waited
    m_steps.onMinute = [&] {
        if (std::exchange(waited, true))
            return;
        const qsizetype before = m_steps.steps.size();
        const auto enough = [&] {
            const QStringList now = m_steps.steps.mid(before);
            return now.count(QStringLiteral("song")) >= 10 && now.count(QStringLiteral("call")) >= 10 &&
                   now.contains(QStringLiteral("14:04"));
        };
        QDeadlineTimer deadline(std::chrono::seconds(10));
        while (!enough() && !deadline.hasExpired())
            WaitWithEvents(100);
        inside = m_steps.steps.mid(before);
    };
    QTimer timer;
    ConnectTimerStep(timer, &timer, [this] {
        m_clock.Advance(20);
        m_scheduler.Tick();
    });
    timer.start(50);
    ASSERT_TRUE(
        WaitUntil([&] { return !inside.isEmpty() && m_steps.Minutes().size() >= 8; }, std::chrono::seconds(30)));
    timer.stop();

    const QStringList minutes = m_steps.Minutes();
    for (qsizetype index = 0; index < minutes.size(); ++index)
        EXPECT_EQ(minutes[index], QTime(14, 1).addSecs(60 * index).toString(QStringLiteral("HH:mm")));
    // Ten ticks of 20 s each and more ran inside the wait: songs, calls and the minutes from 14:02 on.
    EXPECT_GE(inside.count(QStringLiteral("song")), 10);
    EXPECT_GE(inside.count(QStringLiteral("call")), 10);
    EXPECT_TRUE(inside.contains(QStringLiteral("14:02")) && inside.contains(QStringLiteral("14:04")));
}

} // namespace
