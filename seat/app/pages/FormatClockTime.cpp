/*
 * Formats only the time-of-day part of the value and drops the date, in 24-hour HH:mm:ss form.
 */
#include "seat/app/pages/FormatClockTime.h"

QString FormatClockTime(const QDateTime& when)
{
    return when.time().toString(QStringLiteral("HH:mm:ss"));
}
