#include "platform/widgets/WaitWithEvents.h"

#include <utility>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {

// The window thread's waits: how deep they are nested, their loops, and whether the program is ending.
struct Waits
{
    int depth = 0;
    QList<QEventLoop*> loops;
    bool ending = false;
    std::function<void()> afterWaits;
};

Waits& TheWaits()
{
    static Waits waits;
    return waits;
}

void RunAfterWaitsWhenUnwound()
{
    Waits& waits = TheWaits();
    if (waits.depth > 0 || !waits.afterWaits)
        return;
    // Posted: the work that waited finishes before the call runs. A wait started meanwhile posts again
    // when it returns.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        Waits& now = TheWaits();
        if (now.depth > 0 || !now.afterWaits)
            return;
        std::function<void()> then = std::exchange(now.afterWaits, {});
        then();
    });
}

// One wait on the stack, for AfterWaits.
class WaitScope final
{
public:
    WaitScope() { ++TheWaits().depth; }
    ~WaitScope()
    {
        if (--TheWaits().depth == 0)
            RunAfterWaitsWhenUnwound();
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

// Cancels the modal windows that sit over a running wait; each one's exec returns as if it was cancelled.
void CancelModalWindows()
{
    QList<QPointer<QDialog>> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog != nullptr && dialog->isVisible() && dialog->isModal())
            dialogs.append(dialog);
    }
    for (const QPointer<QDialog>& dialog : dialogs) {
        if (dialog)
            dialog->reject();
    }
}

} // namespace

void WaitWithEvents(int milliseconds)
{
    if (milliseconds <= 0 || TheWaits().ending)
        return;
    const WaitScope scope;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    TheWaits().loops.append(&loop);
    // The timer may fire a little early: then wait out what is left. When the loop ends while the timer
    // still runs, the application is quitting or the waits are ending, and the wait ends with it.
    for (qint64 left = milliseconds; left > 0 && !TheWaits().ending; left = milliseconds - elapsed.elapsed()) {
        timer.start(static_cast<int>(left));
        loop.exec();
        if (timer.isActive())
            break;
    }
    TheWaits().loops.removeOne(&loop);
}

void ProcessPendingEvents()
{
    const WaitScope scope;
    QCoreApplication::processEvents();
}

void EndAllWaits()
{
    Waits& waits = TheWaits();
    waits.ending = true;
    for (QEventLoop* loop : std::as_const(waits.loops))
        loop->quit();
    if (waits.depth > 0)
        CancelModalWindows();
}

bool WaitsEnding()
{
    return TheWaits().ending;
}

void AfterWaits(std::function<void()> then)
{
    Waits& waits = TheWaits();
    if (waits.depth == 0) {
        then();
        return;
    }
    waits.afterWaits = std::move(then);
}

void ResumeWaits()
{
    Waits& waits = TheWaits();
    waits.ending = false;
    waits.afterWaits = {};
}
