#include "platform/widgets/TimerStep.h"

#include <utility>

#include <QPointer>
#include <QTimer>

#include "platform/widgets/WaitWithEvents.h"

void ConnectTimerStep(QTimer& timer, QObject* context, std::function<void()> step)
{
    const QPointer<QTimer> guarded(&timer);
    QObject::connect(
        &timer,
        &QTimer::timeout,
        context,
        [guarded, step = std::move(step)] {
            // Stopped since the timeout (song playback holds the scheduler while it announces a song), or the
            // program is ending: the step would start work that nothing is waiting for.
            if (!guarded || !guarded->isActive() || WaitsEnding())
                return;
            step();
        },
        Qt::QueuedConnection);
}
