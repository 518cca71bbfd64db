#include "platform/widgets/WaitWithEvents.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

void WaitWithEvents(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The timer may fire a little early: then wait out what is left. When the loop ends while the timer
    // still runs, the application is quitting and the wait ends with it.
    for (qint64 left = milliseconds; left > 0; left = milliseconds - elapsed.elapsed()) {
        timer.start(static_cast<int>(left));
        loop.exec();
        if (timer.isActive())
            return;
    }
}
