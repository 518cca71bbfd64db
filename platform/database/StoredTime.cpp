/*
 * Converts between QDateTime and the stored text. Writing always uses the full form in local time.
 * Reading trims the text and takes the first form that parses: full, then date only, then time
 * only.
 */
#include "platform/database/StoredTime.h"

namespace StoredTime {

QString FromDateTime(const QDateTime& value)
{
    return value.toLocalTime().toString(QLatin1String(DateTimeFormat));
}

QDateTime ToDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDateTime value = QDateTime::fromString(trimmed, QLatin1String(DateTimeFormat));
    if (value.isValid())
        return value;
    const QDate date = QDate::fromString(trimmed, QLatin1String(DateFormat));
    // A bare date becomes the start of that day in local time.
    if (date.isValid())
        return date.startOfDay();
    const QTime time = QTime::fromString(trimmed, QLatin1String(TimeFormat));
    if (time.isValid())
        return QDateTime(QDate(1899, 12, 30), time);
    return {};
}

} // namespace StoredTime
