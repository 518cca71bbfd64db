/*
 * Calls `look` every 10 ms from its own timer, passing the milliseconds elapsed since
 * construction.
 */
#include "tests/counter/support/ProgramWatch.h"

#include <utility>

ProgramWatch::ProgramWatch(std::function<void(qint64 ms)> look)
{
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, look = std::move(look)] { look(m_clock.elapsed()); });
    m_clock.start();
    m_timer.start(10);
}
