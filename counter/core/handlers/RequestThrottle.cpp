/*
 * Measures how long ago a seat's newest call or song request was stored and turns that age into
 * the seconds the seat must still wait; each lookup query takes the seat's IP and returns at most
 * one time, the newest.
 */
#include "counter/core/handlers/RequestThrottle.h"

#include "platform/database/Database.h"

namespace {

QDateTime WholeSecond(const QDateTime& when)
{
    // Drops the milliseconds and keeps the date, so 10:00:04.8 becomes 10:00:04.
    QDateTime cut = when;
    const QTime time = when.time();
    cut.setTime(QTime(time.hour(), time.minute(), time.second()));
    return cut;
}

LastRequestAge AgeOfNewest(Database& database, const QString& sql, const QString& ip, const QDateTime& now)
{
    const std::optional<RecordSet> rows = database.Query(sql, {ip});
    // A failed query gives queried false, which callers handle apart from a seat with no earlier
    // request.
    if (!rows)
        return {};
    LastRequestAge age{true, std::nullopt};
    // A time that cannot be read counts as no earlier request.
    const QDateTime stored = rows->DateTime(0);
    if (!rows->IsEmpty() && stored.isValid())
        age.seconds = ElapsedSeconds(stored, now);
    return age;
}

} // namespace

qint64 ElapsedSeconds(const QDateTime& stored, const QDateTime& now)
{
    return WholeSecond(stored).secsTo(WholeSecond(now));
}

int ThrottleSecondsLeft(int interval, std::optional<qint64> elapsed)
{
    // Example: interval 30 and elapsed 12 give 18; elapsed 30 or 45 gives 0.
    if (interval <= 0 || !elapsed || *elapsed < 0 || *elapsed >= interval)
        return 0;
    return static_cast<int>(interval - *elapsed);
}

LastRequestAge LastCallAge(Database& database, const QString& ip, const QDateTime& now)
{
    return AgeOfNewest(
        database, QStringLiteral("SELECT tim FROM [call] WHERE [class]<3 AND ip=? ORDER BY tim DESC LIMIT 1"), ip, now);
}

LastRequestAge LastSongRequestAge(Database& database, const QString& ip, const QDateTime& now)
{
    return AgeOfNewest(
        database,
        QStringLiteral("SELECT ordertmp.tim FROM ordertmp INNER JOIN computer ON ordertmp.coid=computer.ID "
                       "WHERE ordertmp.type=1 AND computer.ip=? ORDER BY ordertmp.tim DESC LIMIT 1"),
        ip,
        now);
}
