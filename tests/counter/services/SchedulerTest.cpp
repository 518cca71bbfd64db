#include "counter/services/Scheduler.h"

#include <functional>

#include <gtest/gtest.h>

#include <QStringList>

#include "counter/core/contracts/CounterState.h"
#include "tests/support/FakeClock.h"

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

TEST_F(SchedulerTest, ATickInsideAMinuteStepRunsNoMinuteTwice)
{
    TickAt(QTime(14, 0, 30));
    int nested = 0;
    m_steps.onMinute = [&] {
        // A timed broadcast waits with window events: further ticks run inside it, a minute later too.
        if (nested++ == 0)
            TickAt(QTime(14, 4, 1));
    };
    TickAt(QTime(14, 2, 0));
    EXPECT_EQ(m_steps.Minutes(), (QStringList{"14:01", "14:02", "14:03", "14:04"}));
}

} // namespace
