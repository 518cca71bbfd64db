/*
 * Builds the programs' date-time texts from the date and time a QDateTime holds. Each function
 * returns the empty text for an invalid value, and the two-digit parts go through ZeroPadded.
 */
#include "common/text/DateTimeText.h"

#include "common/text/NumberText.h"

QString FormatDateTime(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    const QTime time = when.time();
    // The year goes through ZeroPadded too, which leaves any year from 10 up as it is.
    return ZeroPadded(date.year()) + u'-' + ZeroPadded(date.month()) + u'-' + ZeroPadded(date.day()) + u' ' +
           ZeroPadded(time.hour()) + u':' + ZeroPadded(time.minute()) + u':' + ZeroPadded(time.second());
}

QString FormatChineseDateTime(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    const QTime time = when.time();
    return QString::number(date.year()) + u'年' + ZeroPadded(date.month()) + u'月' + ZeroPadded(date.day()) + u'日' +
           ZeroPadded(time.hour()) + u':' + ZeroPadded(time.minute());
}

QString PlainDateText(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    const QTime time = when.time();
    QString text = QString::number(date.year()) + u'年' + QString::number(date.month()) + u'月' +
                   QString::number(date.day()) + u'日';
    // The parts are checked from the smallest up, so a non-zero second brings in the hour and
    // minute as well. For example, 9:00:07 gives "9时0分7秒" and 14:30:00 gives "14时30分".
    if (time.second() != 0)
        text += QString::number(time.hour()) + u'时' + QString::number(time.minute()) + u'分' +
                QString::number(time.second()) + u'秒';
    else if (time.minute() != 0)
        text += QString::number(time.hour()) + u'时' + QString::number(time.minute()) + u'分';
    else if (time.hour() != 0)
        text += QString::number(time.hour()) + u'时';
    return text;
}

QString FormatHourMinute(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    // This is also the first part of FormatNoticeTime.
    return ZeroPadded(when.time().hour()) + u':' + ZeroPadded(when.time().minute());
}

QString FormatNoticeTime(const QDateTime& when)
{
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    return FormatHourMinute(when) + u' ' + QString::number(date.year()) + u'-' + ZeroPadded(date.month()) + u'-' +
           ZeroPadded(date.day());
}
