#include "counter/services/Scheduler.h"

#include "common/Clock.h"
#include "counter/core/contracts/CounterState.h"

namespace {

constexpr qint64 MinuteSeconds = 60;

QDateTime MinuteOf(const QDateTime& time)
{
    QDateTime minute = time;
    minute.setTime(QTime(time.time().hour(), time.time().minute()));
    return minute;
}

} // namespace

Scheduler::Scheduler(const Clock& clock, const CounterState& state, SchedulerSteps& steps)
    : m_clock(clock), m_state(state), m_steps(steps)
{
}

void Scheduler::Tick()
{
    m_steps.SongStep();
    RunDueMinutes();
    if (!m_state.announcementBusy)
        m_steps.CallStep();
}

void Scheduler::RunDueMinutes()
{
    const QDateTime now = m_clock.Now();
    const QDateTime minute = MinuteOf(now);
    // The first tick, or a clock set back: a tick at second 0 runs its own minute, nothing earlier.
    if (!m_lastMinute.isValid() || minute < m_lastMinute)
        m_lastMinute = MinuteOf(now.addSecs(-1));
    const QDateTime oldest = minute.addSecs(-MinuteSeconds * kMaxCatchUpMinutes);
    if (m_lastMinute < oldest)
        m_lastMinute = oldest;
    // The member is read again each time round: a tick inside a minute step may have run later minutes.
    while (m_lastMinute < minute) {
        m_lastMinute = m_lastMinute.addSecs(MinuteSeconds);
        m_steps.MinuteStep(m_lastMinute);
    }
}
