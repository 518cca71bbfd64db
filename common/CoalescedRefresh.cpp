#include "common/CoalescedRefresh.h"

#include <algorithm>
#include <utility>

CoalescedRefresh::CoalescedRefresh(std::function<void()> refill,
                                   std::chrono::milliseconds delay,
                                   std::chrono::milliseconds quiet)
    : m_refill(std::move(refill)), m_delay(delay), m_quiet(std::min(quiet, delay))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_refill(); });
}

void CoalescedRefresh::Request()
{
    if (!m_timer.isActive())
        m_latest.setRemainingTime(m_delay);
    // Each request moves the refill to a quiet time after it, never past the latest time the first one set.
    const std::chrono::milliseconds left(std::max<qint64>(0, m_latest.remainingTime()));
    m_timer.start(std::min(m_quiet, left));
}

void CoalescedRefresh::Now()
{
    m_timer.stop();
    m_refill();
}

void CoalescedRefresh::Cancel()
{
    m_timer.stop();
}

bool CoalescedRefresh::IsDue() const
{
    return m_timer.isActive();
}
