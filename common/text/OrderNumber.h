#pragma once

#include <QDateTime>
#include <QString>

class Clock;

// The order number of a moment: YYYYMMDDhhmmss, then the milliseconds m: "00" to "09" for m below 10,
// "10" for m = 10, "011" to "099" for 11 to 99 and the three digits from 100 on. So a number has 16 or
// 17 digits, and different moments give different numbers.
QString FormatOrderNumber(const QDateTime& when);

// Hands out order numbers that never repeat: a moment at or before the last one handed out (two orders in
// the same millisecond, or a clock set back) is moved to one millisecond after it.
class OrderNumberSource final
{
  public:
    QString Next(const QDateTime& now);

  private:
    QDateTime m_last; // the last reading handed out, wall-clock fields kept in UTC
};

// A new order number from the clock's local time, never one that this process has handed out before.
// Safe to call from any thread.
QString NewOrderNumber(const Clock& clock);
