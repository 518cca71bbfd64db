/*
 * Loads the seats' unhandled calls for the call list, newest first, joining each to its seat's
 * host name and remark. A song request's info is the song's title, found by one query per row,
 * with the customer's note as greeting. Other calls show the note as it is.
 */
#include "counter/services/calls/CallListRows.h"

#include "common/records/CallRecord.h"
#include "platform/database/Database.h"

namespace {

// The title of a song request's song; empty when the database holds no song for the call.
QString SongTitle(Database& database, qint64 callId)
{
    const std::optional<RecordSet> title =
        database.Query(QStringLiteral("SELECT music.music FROM song INNER JOIN \"call\" ON song.caid = \"call\".ID "
                                      "INNER JOIN music ON song.mid = music.ID WHERE \"call\".ID = ?"),
                       {callId});
    // A failed query gives an empty title.
    return title ? title->Text(0) : QString();
}

QString SongRequestInfo(const QString& title, const QString& greeting)
{
    // Example: title "T" and greeting "hi" give "《T》", a blank line and "  hi"; with no greeting
    // only "《T》".
    QString info = QStringLiteral("《") + title + QStringLiteral("》");
    if (!greeting.isEmpty())
        info += QStringLiteral("\r\n\r\n  ") + greeting;
    return info;
}

} // namespace

std::optional<QList<CallListRow>> LoadCallList(Database& database)
{
    // Two calls of one second are told apart by their ids, so "newest first" holds for them too.
    std::optional<RecordSet> calls = database.Query(
        QStringLiteral("SELECT \"call\".ID, \"call\".ip, \"call\".\"class\", \"call\".tim, \"call\".note, "
                       "\"call\".offline, computer.nam, computer.note "
                       "FROM \"call\" LEFT JOIN computer ON \"call\".ip = computer.ip "
                       "WHERE \"call\".\"read\" = 0 AND \"call\".server = 0 "
                       "ORDER BY \"call\".tim DESC, \"call\".ID DESC"));
    if (!calls)
        return std::nullopt;
    QList<CallListRow> rows;
    rows.reserve(calls->RowCount());
    // The record set is read forward from its first row until AtEnd.
    for (; !calls->AtEnd(); calls->Next()) {
        CallListRow row;
        row.id = calls->Integer(0);
        row.ip = calls->Text(1);
        row.callClass = static_cast<int>(calls->Integer(2));
        // Only hours and minutes are kept.
        row.time = calls->DateTime(3).toString(QStringLiteral("HH:mm"));
        const QString note = calls->Text(4);
        row.offline = calls->Integer(5) != 0;
        row.hostName = calls->Text(6);
        row.remark = calls->Text(7);
        // The note of a song request is its greeting.
        row.info = row.callClass == static_cast<int>(CallClass::SongRequest)
                       ? SongRequestInfo(SongTitle(database, row.id), note)
                       : note;
        rows.append(row);
    }
    return rows;
}
