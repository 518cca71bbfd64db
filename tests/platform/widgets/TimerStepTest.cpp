#include "platform/widgets/TimerStep.h"

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include "platform/widgets/WaitWithEvents.h"
#include "tests/support/WaitUntil.h"

namespace {

using namespace std::chrono_literals;

// The first step waits with window events in each of the ways the counter's steps do; the timer's next
// timeouts run their steps inside it. The wait lasts until enough steps have run (or a deadline far beyond
// them), not a fixed time: a busy machine's late wake-ups then take nothing from the count.
TEST(TimerStepTest, StepsGoOnInsideAStepThatWaits)
{
    constexpr int Inside = 8;
    const struct
    {
        const char* name;
        std::function<void(const std::function<bool()>&)> wait;
    } waits[] = {
        {"a wait with window events",
         [](const std::function<bool()>& enough) {
             QDeadlineTimer deadline(10s);
             while (!enough() && !deadline.hasExpired())
                 WaitWithEvents(50);
         }},
        {"a modal window",
         [](const std::function<bool()>& enough) {
             QDialog dialog;
             QTimer poll;
             QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
                 if (enough())
                     dialog.reject();
             });
             poll.start(10);
             QTimer::singleShot(10s, &dialog, &QDialog::reject);
             dialog.exec();
         }},
    };
    for (const auto& way : waits) {
        SCOPED_TRACE(way.name);
        int steps = 0;
        int insideFirst = -1;
        QTimer timer;
        ConnectTimerStep(timer, &timer, [&] {
            if (++steps > 1)
                return;
            way.wait([&steps] { return steps > Inside; });
            insideFirst = steps - 1;
        });
        timer.start(30);
        ASSERT_TRUE(WaitUntil([&] { return insideFirst >= 0; }, 20s));
        timer.stop();
        EXPECT_GE(insideFirst, Inside) << "steps that ran while the first one waited";
    }
}

// A timeout posts its step; the timer is stopped, or the program told to end, before the step comes round.
TEST(TimerStepTest, APostedStepRunsNothingOnceTheTimerStopsOrTheProgramEnds)
{
    const struct
    {
        const char* name;
        std::function<void(QTimer&)> then;
    } cases[] = {
        {"stopped", [](QTimer& timer) { timer.stop(); }},
        {"ending", [](QTimer&) { EndAllWaits(); }},
    };
    for (const auto& next : cases) {
        SCOPED_TRACE(next.name);
        int steps = 0;
        int timeouts = 0;
        QTimer timer;
        ConnectTimerStep(timer, &timer, [&] { ++steps; });
        // Connected after the step: runs once the step has been posted.
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            if (++timeouts == 1)
                next.then(timer);
        });
        timer.start(20);
        ASSERT_TRUE(WaitUntil([&] { return timeouts > 0; }, 5s));
        RunEventsFor(50ms);
        timer.stop();
        EXPECT_EQ(steps, 0);
        ResumeWaits();
    }
}

} // namespace
