#pragma once

#include <chrono>
#include <functional>

#include <QTimer>

// One list's refill, shared by everything that asks for it. A refill asked for by a seat's message (Request)
// waits a little, so that a burst of requests costs one refill that shows the state after the whole burst;
// a refill asked for by the staff's own action (Now) runs at once and takes the place of a waiting one.
// QtCore only; made and used on one thread with an event loop (the window thread).
class CoalescedRefresh final
{
public:
    // Short enough for the staff to see a seat's message at once (a fifth of a second), long enough to gather
    // a rush of a thousand seats into a handful of refills.
    static constexpr std::chrono::milliseconds DefaultDelay{200};

    // `refill` refills the list; it may ask for refreshes itself, which then wait for the next turn.
    explicit CoalescedRefresh(std::function<void()> refill, std::chrono::milliseconds delay = DefaultDelay);
    CoalescedRefresh(const CoalescedRefresh&) = delete;
    CoalescedRefresh& operator=(const CoalescedRefresh&) = delete;

    // Asks for a refill: it runs once, `delay` after the first request that found none waiting, however many
    // follow meanwhile. The delay is not restarted by later requests, so a steady stream still refreshes.
    void Request();
    // Refills at once (a click, a menu item, a sort); a waiting refill is dropped, as this one shows more.
    void Now();
    // Drops a waiting refill: for a refill that the list's owner runs itself by another road.
    void Cancel();
    // Whether a refill is waiting.
    bool IsDue() const;

private:
    std::function<void()> m_refill;
    QTimer m_timer;
};
