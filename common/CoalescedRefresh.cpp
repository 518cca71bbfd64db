#include "common/CoalescedRefresh.h"

#include <utility>

CoalescedRefresh::CoalescedRefresh(std::function<void()> refill, std::chrono::milliseconds delay)
    : m_refill(std::move(refill))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_refill(); });
}

void CoalescedRefresh::Request()
{
    if (!m_timer.isActive())
        m_timer.start();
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
