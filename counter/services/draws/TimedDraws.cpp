/*
 * Stores the timed draws of `gift_x` and their prize lines in `gift_d`, joined to `goods` for each
 * line's prize name and unit. Draw times are kept as "HH:mm:ss" text with seconds 0, and are
 * compared as that text or through SQLite's strftime. Loads return nothing when a query fails. A
 * new draw with its lines, and a deleted draw with its lines, each go through a single
 * transaction.
 */
#include "counter/services/draws/TimedDraws.h"

#include "common/text/DateTimeText.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

namespace {

// LinesOf reads these columns by position: line ID, jx, goods name, dw, jlsl, me, goods ID. The
// LEFT JOIN keeps lines whose goods row is missing.
const QString LineColumns = QStringLiteral("SELECT gift_d.ID, gift_d.jx, goods.nam, goods.dw, gift_d.jlsl, gift_d.me, "
                                           "goods.ID FROM gift_d LEFT JOIN goods ON gift_d.jpid = goods.ID ");

// The stored form of a draw's time: hour and minute, seconds 0.
QString StoredMinute(const QTime& time)
{
    // Example: 10:05:42 is stored as "10:05:00".
    return QTime(time.hour(), time.minute()).toString(QStringLiteral("HH:mm:ss"));
}

QList<TimedDraw> DrawsOf(RecordSet& rows)
{
    QList<TimedDraw> draws;
    for (; !rows.AtEnd(); rows.Next())
        draws.append({static_cast<int>(rows.Integer(QStringLiteral("ID"))), rows.Time(QStringLiteral("tim"))});
    return draws;
}

QList<DrawLine> LinesOf(RecordSet& rows)
{
    QList<DrawLine> lines;
    for (; !rows.AtEnd(); rows.Next()) {
        lines.append({static_cast<int>(rows.Integer(0)),
                      rows.Text(1),
                      rows.Text(2),
                      rows.Text(3),
                      static_cast<int>(rows.Integer(4)),
                      static_cast<int>(rows.Integer(5)),
                      static_cast<int>(rows.Integer(6))});
    }
    return lines;
}

} // namespace

std::optional<QList<TimedDraw>> LoadTimedDraws(Database& database)
{
    std::optional<RecordSet> rows = database.Query(QStringLiteral("SELECT ID, tim FROM gift_x"));
    if (!rows)
        return std::nullopt;
    return DrawsOf(*rows);
}

// Without lastFirst, the lines come in the order the database returns them.
std::optional<QList<DrawLine>> LoadDrawLines(Database& database, int drawId, bool lastFirst)
{
    std::optional<RecordSet> rows =
        database.Query(LineColumns + QStringLiteral("where did=?") +
                           (lastFirst ? QStringLiteral(" ORDER BY gift_d.ID DESC") : QString()),
                       {drawId});
    if (!rows)
        return std::nullopt;
    return LinesOf(*rows);
}

std::optional<DrawLine> LoadDrawLine(Database& database, int lineId)
{
    std::optional<RecordSet> rows = database.Query(LineColumns + QStringLiteral("where gift_d.ID=?"), {lineId});
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    // The query has at least one row, so first() is defined.
    return LinesOf(*rows).first();
}

std::optional<std::optional<TimedDraw>> NextTimedDraw(Database& database, const QTime& time)
{
    // Zero-padded "HH:mm:ss" text compares in time order. The time is bound with its seconds, so
    // at 10:05:30 a draw stored at 10:05:00 is not found.
    std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT ID, tim FROM gift_x WHERE tim>=? ORDER BY tim, ID LIMIT 1"),
                       {time.toString(QStringLiteral("HH:mm:ss"))});
    if (!rows)
        return std::nullopt;
    const QList<TimedDraw> draws = DrawsOf(*rows);
    // The outer empty means the query failed; an inner empty means no draw falls at or after
    // `time`.
    return draws.isEmpty() ? std::optional<TimedDraw>() : std::optional<TimedDraw>(draws.first());
}

std::optional<QList<TimedDraw>> DrawsAtMinute(Database& database, const QTime& time)
{
    std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT ID, tim FROM gift_x WHERE tim=? ORDER BY ID"), {StoredMinute(time)});
    if (!rows)
        return std::nullopt;
    return DrawsOf(*rows);
}

std::optional<std::optional<QTime>> FindSpacingConflict(Database& database, const QTime& time, int excludeId)
{
    // strftime reads a time-only value as a time on one fixed day, so the difference is in seconds
    // of the day. 10:00 and 10:10 differ by exactly 600 and do not conflict, while 23:55 and 00:02
    // are far apart.
    std::optional<RecordSet> rows = database.Query(
        QStringLiteral("SELECT tim FROM gift_x WHERE abs(strftime('%s',tim) - strftime('%s',?)) < 600 AND ID<>? "
                       "ORDER BY tim LIMIT 1"),
        {StoredMinute(time), excludeId});
    if (!rows)
        return std::nullopt;
    // The outer value is the query's success; the inner one holds the earliest time of a
    // conflicting draw.
    if (rows->IsEmpty())
        return std::optional<QTime>();
    return std::optional<QTime>(rows->Time(0));
}

QString SpacingConflictText(const QTime& conflict)
{
    // The date only builds the QDateTime that FormatHourMinute takes.
    return QStringLiteral("您有一项 ") + FormatHourMinute(QDateTime(QDate(2000, 1, 1), conflict)) +
           QStringLiteral(" 的抽奖活动!两次活动时间间隔不能小于10分钟哦!");
}

std::optional<int> StoreNewTimedDraw(Database& database, const QTime& time, const QList<NewDrawLine>& lines)
{
    Transaction transaction(database);
    // Every early return happens before Commit, so a failure leaves nothing committed.
    if (!transaction.IsOpen() ||
        !database.Execute(QStringLiteral("INSERT INTO gift_x (tim) values (?)"), {StoredMinute(time)}))
        return std::nullopt;
    // The id is read straight after the `gift_x` insert, before the line inserts change the last
    // insert id.
    const int id = static_cast<int>(database.LastInsertId());
    for (const NewDrawLine& line : lines) {
        if (!database.Execute(QStringLiteral("INSERT INTO gift_d (did,jx,me,jlsl,jpid) values (?,?,?,?,?)"),
                              {id, line.level, line.winners, line.quantity, line.goodsId}))
            return std::nullopt;
    }
    if (!transaction.Commit())
        return std::nullopt;
    return id;
}

bool RetimeTimedDraw(Database& database, int drawId, const QTime& time)
{
    // No spacing check happens here; FindSpacingConflict with this draw's id as excludeId gives
    // one.
    return database.Execute(QStringLiteral("update gift_x set tim=? where ID=?"), {StoredMinute(time), drawId});
}

bool DeleteTimedDraw(Database& database, int drawId)
{
    Transaction transaction(database);
    // The && chain stops at the first failure and so never reaches Commit.
    return transaction.IsOpen() && database.Execute(QStringLiteral("DELETE FROM gift_x where ID=?"), {drawId}) &&
           database.Execute(QStringLiteral("DELETE FROM gift_d where did=?"), {drawId}) && transaction.Commit();
}

bool DeleteDrawLine(Database& database, int lineId)
{
    return database.Execute(QStringLiteral("DELETE FROM gift_d where ID=?"), {lineId});
}

bool SaveDrawLine(Database& database, int lineId, int drawId, const NewDrawLine& line)
{
    // An existing line keeps its draw; `drawId` is used only when inserting.
    if (lineId > 0) {
        return database.Execute(QStringLiteral("update gift_d set jx=?,me=?,jlsl=?,jpid=? where ID=?"),
                                {line.level, line.winners, line.quantity, line.goodsId, lineId});
    }
    return database.Execute(QStringLiteral("INSERT INTO gift_d (did,jx,me,jlsl,jpid) values (?,?,?,?,?)"),
                            {drawId, line.level, line.winners, line.quantity, line.goodsId});
}
