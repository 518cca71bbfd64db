/*
 * Turns the `dsongt` setting into an hour mask and answers two questions with it: whether an hour
 * is open, and which hours to name to a seat when requests are closed.
 */
#include "counter/core/handlers/RequestHours.h"

#include "common/text/NumberText.h"

namespace {

constexpr int HoursPerDay = 24;

} // namespace

quint32 RequestHourMask(const QString& dsongt)
{
    return static_cast<quint32>(LeadingInt(dsongt));
}

bool IsRequestHour(quint32 mask, int hour)
{
    // The range test runs first, so the shift never runs with an hour outside 0 to 23.
    return hour >= 0 && hour < HoursPerDay && (mask & (1u << hour)) != 0;
}

QString RequestHoursText(quint32 mask)
{
    QString text;
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        if (IsRequestHour(mask, hour))
            text += QString::number(hour) + QStringLiteral("点、");
    }
    return text;
}

QString SongsClosedText(quint32 mask)
{
    return QStringLiteral("当前时段不可点歌,本网吧点歌时段为:") + RequestHoursText(mask) +
           QStringLiteral("欢迎届时再来点歌哦!");
}
