/*
 * Supplies the system's current local time, read fresh on each call, wherever a Clock is expected.
 */
#include "common/Clock.h"

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}
