#pragma once

#include <chrono>
#include <functional>

#include <QDeadlineTimer>
#include <QTimer>

// One list's refill, shared by everything that asks for it. A refill asked for by a seat's message (Request)
// waits a little, so that a burst of requests costs one refill that shows the state after the whole burst;
// a refill asked for by the staff's own action (Now) runs at once and takes the place of a waiting one.
// A burst's end is shown soon: the refill runs once the requests have paused for a short quiet time, and at
// the latest a whole delay after the first, so a stream of requests without pauses still costs one refill
// per delay.
// QtCore only; made and used on one thread with an event loop (the window thread).
class CoalescedRefresh final
{
public:
    // Short enough for the staff to see a seat's message at once (a fifth of a second), long enough to gather
    // a rush of a thousand seats into a handful of refills.
    static constexpr std::chrono::milliseconds DefaultDelay{200};
    // Short beside the delay, so the rows a burst's last message left show at once rather than up to a delay
    // later. Refills never follow each other faster than this, whatever the stream, which keeps a refill of a
    // thousand rows a small share of the window thread.
    static constexpr std::chrono::milliseconds DefaultQuiet{30};

    // `refill` refills the list; it may ask for refreshes itself, which then wait for the next turn.
    // A quiet time longer than the delay counts as the delay.
    explicit CoalescedRefresh(std::function<void()> refill,
                              std::chrono::milliseconds delay = DefaultDelay,
                              std::chrono::milliseconds quiet = DefaultQuiet);
    CoalescedRefresh(const CoalescedRefresh&) = delete;
    CoalescedRefresh& operator=(const CoalescedRefresh&) = delete;

    // Asks for a refill: it runs once, `quiet` after the last request, however many follow meanwhile, but no
    // later than `delay` after the first request that found none waiting: later requests never push it past
    // that time, so a steady stream still refreshes.
    void Request();
    // Refills at once (a click, a menu item, a sort); a waiting refill is dropped, as this one shows more.
    void Now();
    // Drops a waiting refill: for a refill that the list's owner runs itself by another road.
    void Cancel();
    // Whether a refill is waiting.
    bool IsDue() const;

private:
    std::function<void()> m_refill;
    std::chrono::milliseconds m_delay;
    std::chrono::milliseconds m_quiet;
    // The latest time the waiting refill may run.
    QDeadlineTimer m_latest;
    QTimer m_timer;
};
