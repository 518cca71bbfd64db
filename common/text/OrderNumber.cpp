#include "common/text/OrderNumber.h"

#include <mutex>

#include <QTimeZone>

#include "common/Clock.h"
#include "common/text/NumberText.h"

QString FormatOrderNumber(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const int ms = time.msec();
    // The millisecond part keeps the old form: one "0" below 10, none for exactly 10, one from 11 to 99.
    QString millis = ZeroPadded(ms);
    if (ms > 10 && ms < 100)
        millis.prepend(u'0');
    return QString::number(date.year()) + ZeroPadded(date.month()) + ZeroPadded(date.day()) + ZeroPadded(time.hour()) +
           ZeroPadded(time.minute()) + ZeroPadded(time.second()) + millis;
}

QString OrderNumberSource::Next(const QDateTime& now)
{
    // Compared and stepped as wall-clock readings (kept in UTC, which has no daylight saving): the number
    // is made of the reading, and an hour that repeats when the clocks go back must not repeat numbers.
    QDateTime reading(now.date(), now.time(), QTimeZone::utc());
    if (m_last.isValid() && reading <= m_last)
        reading = m_last.addMSecs(1);
    m_last = reading;
    return FormatOrderNumber(reading);
}

QString NewOrderNumber(const Clock& clock)
{
    static std::mutex mutex;
    static OrderNumberSource source;
    const QDateTime now = clock.Now();
    const std::lock_guard lock(mutex);
    return source.Next(now);
}
