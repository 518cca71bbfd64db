/*
 * Spins a nested event loop on the calling thread: WaitUntil runs until done() holds or its
 * deadline fires, and RunEventsFor runs for a fixed time.
 */
#include "tests/support/WaitUntil.h"

#include <QEventLoop>
#include <QTimer>

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QTimer deadline;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(1);
    deadline.setSingleShot(true);
    deadline.start(timeout);
    loop.exec();
    // Rechecked after the loop, so a stop at the deadline still reports a condition that holds.
    return done();
}

void RunEventsFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}
