#pragma once

#include <QDateTime>

class Clock;
struct CounterState;

// The work of one scheduler tick, done by the services that own it.
class SchedulerSteps
{
public:
    virtual ~SchedulerSteps() = default;

    // Song playback: progress, and the next song when one has ended.
    virtual void SongStep() = 0;
    // The work of a full minute (timed broadcasts, the timed prize draw, the winners list); `minute` is
    // that minute's time with seconds 0, which may lie a few minutes back when ticks came late.
    virtual void MinuteStep(const QDateTime& minute) = 0;
    // The announcement of the newest unannounced call.
    virtual void CallStep() = 0;
};

// The one-second scheduler 时钟1: every tick runs the song step, then the minute step for every full minute
// reached since the last one ran, then the call step unless a call announcement is running. A late tick
// or a timer stopped for a while (song playback stops it while it speaks) loses no minute: each one
// missed is run in order, at most the last kMaxCatchUpMinutes (a clock set further forward skips the
// rest, a clock set back starts counting again from its new time), and no minute before the first tick
// is caught up. Ticks run inside a tick: the steps wait with window events, and the timer posts each tick
// (ConnectTimerStep) so that it keeps ticking meanwhile; no minute runs twice. Window thread only.
class Scheduler final
{
public:
    static constexpr int kMaxCatchUpMinutes = 5;

    Scheduler(const Clock& clock, const CounterState& state, SchedulerSteps& steps);

    // SchedulerTick.
    void Tick();

private:
    void RunDueMinutes();

    const Clock& m_clock;
    const CounterState& m_state;
    SchedulerSteps& m_steps;
    QDateTime m_lastMinute; // the latest minute whose step has run (or that passed before the first tick)
};
