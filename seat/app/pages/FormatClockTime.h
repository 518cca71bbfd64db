#pragma once

#include <QDateTime>
#include <QString>

// The time of day as the conversation log shows it: "HH:MM:SS", each part two digits.
QString FormatClockTime(const QDateTime& when);
