/*
 * Writes and reads rows for the call tests through Database. Each write is checked with a gtest
 * expectation that prints the database's last error, so a failed insert fails the test without
 * stopping it.
 */
#include "tests/counter/services/CallRows.h"

#include <gtest/gtest.h>

#include "platform/database/Database.h"

namespace CallRows {

void InsertSeat(Database& database, const QString& name, const QString& remark, const QString& ip)
{
    EXPECT_TRUE(
        database.Execute(QStringLiteral("INSERT INTO computer (nam, note, ip) VALUES (?, ?, ?)"), {name, remark, ip}))
        << database.LastError().toStdString();
}

qint64 InsertCall(Database& database, const Call& call)
{
    // The table and the class and read columns are quoted so they are read as identifiers.
    EXPECT_TRUE(database.Execute(
        QStringLiteral("INSERT INTO \"call\" (ip, \"class\", tim, note, offline, \"read\", "
                       "server, sond) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {call.ip, call.callClass, call.tim, call.note, call.offline, call.read, call.server, call.sond}))
        << database.LastError().toStdString();
    return database.LastInsertId();
}

void LinkSong(Database& database, qint64 callId, const QString& title)
{
    EXPECT_TRUE(
        database.Execute(QStringLiteral("INSERT INTO music (music, url, tim) VALUES (?, 'x.mp3', 200)"), {title}));
    const qint64 songId = database.LastInsertId();
    // Ties the call (caid) to the new music row (mid); the other columns are fixed values.
    EXPECT_TRUE(database.Execute(
        QStringLiteral("INSERT INTO ordertmp (coid, caid, mid, sty, type, orid) VALUES (1, ?, ?, 1, 1, 'N1')"),
        {callId, songId}));
}

int CallFlag(Database& database, qint64 callId, const char* column)
{
    // The column name is spliced into the SQL text because a column name cannot be bound as a
    // value.
    const auto flags = database.Query(
        QStringLiteral("SELECT \"%1\" FROM \"call\" WHERE ID = ?").arg(QString::fromLatin1(column)), {callId});
    // Gives -1 when the query gives no result.
    return flags ? static_cast<int>(flags->Integer(0)) : -1;
}

} // namespace CallRows
