#pragma once

#include <QDateTime>
#include <QString>

// The date-time texts of the programs. An invalid date-time gives the empty text.

// "2016-05-28 09:05:03": every part with one "0" in front when it is below 10. The form of date-time
// literals in SQL and of date-times on printouts.
QString FormatDateTime(const QDateTime& when);

// "2016年05月28日09:05": the year as it is, the other parts two digits; no seconds.
QString FormatChineseDateTime(const QDateTime& when);

// The plain date text: "2024年3月9日9时5分7秒" with no leading zeros. The time part ends at the last part
// that is not 0: "14时30分" when the second is 0, "8时" on the full hour, nothing at midnight.
QString PlainDateText(const QDateTime& when);

// "08:05": the hour and minute, two digits each.
QString FormatHourMinute(const QDateTime& when);

// "09:05 2016-05-28": the hour and minute, a space, then the date; the time line of a prize notice.
QString FormatNoticeTime(const QDateTime& when);
