#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

class Database;

// How long a seat must wait before its next call or song request.

// Seconds from `stored` to `now` as the seat sees them: whole seconds between the two second marks, so
// 10:00:04 to 10:00:05.9 is 1 and a stored time within the current second is 0. Negative when `stored`
// lies ahead of `now` (the clock was set back).
qint64 ElapsedSeconds(const QDateTime& stored, const QDateTime& now);

// The seconds the seat must still wait, 0 when it may go ahead: with no interval (0 or below) or no earlier
// request it may; 0 ≤ elapsed < interval leaves interval − elapsed; an earlier request that lies ahead of
// now (a clock set back) does not hold the seat back.
int ThrottleSecondsLeft(int interval, std::optional<qint64> elapsed);

// The age of a seat's newest request of one kind.
struct LastRequestAge
{
    bool queried = false;          // false when the query failed
    std::optional<qint64> seconds; // ElapsedSeconds of the newest row; nothing when the seat has none
};

// The seat's newest call of classes 0 to 2 (calls of all three kinds count together).
LastRequestAge LastCallAge(Database& database, const QString& ip, const QDateTime& now);

// The newest song request of the seat's row (or rows) of `computer`.
LastRequestAge LastSongRequestAge(Database& database, const QString& ip, const QDateTime& now);
