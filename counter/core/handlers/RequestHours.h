#pragma once

#include <QString>

// The hours of the day in which seats may request songs: a mask whose bit h (value 2 to the power h) opens
// hour h, 0 to 23; higher bits mean nothing.

// The mask of a `dsongt` text: its integer value.
quint32 RequestHourMask(const QString& dsongt);

// Whether requests are taken during `hour` (0 to 23).
bool IsRequestHour(quint32 mask, int hour);

// The open hours in order, each as "h点、": "8点、9点、…21点、" for the default mask.
QString RequestHoursText(quint32 mask);

// The answer to a seat outside the open hours.
QString SongsClosedText(quint32 mask);
