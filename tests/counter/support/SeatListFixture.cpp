/*
 * Implements the recording chat services and the row-inserting helpers that the seat-list tests
 * share. Each service call is logged or counted first and is then passed to the test's hook, if
 * one is set. The insert helpers return the new row's ID narrowed to int.
 */
#include "tests/counter/support/SeatListFixture.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/database/Database.h"

void RecordingChatServices::StartSeatChat(const QString& ip)
{
    // The ip is logged even when no hook is set.
    chats.append(ip);
    if (onStartSeatChat)
        onStartSeatChat(ip);
}

void RecordingChatServices::UpdateChatSeatState(int connectionId, const QString& ip, bool online)
{
    // Unlike the other calls, this one leaves no record; only a hook sees it.
    if (onUpdateChatSeatState)
        onUpdateChatSeatState(connectionId, ip, online);
}

void RecordingChatServices::RefreshChatHistory()
{
    ++historyRefreshes;
    if (onRefreshChatHistory)
        onRefreshChatHistory();
}

int InsertSeat(Database& database, const StoredSeat& seat)
{
    // online is stored as 1 or 0; a failed insert is reported, but an ID is still returned.
    EXPECT_TRUE(
        database.Execute(QStringLiteral("INSERT INTO computer (nam,note,ip,mac,online,tim,CID) VALUES (?,?,?,?,?,?,?)"),
                         {seat.nam, seat.note, seat.ip, seat.mac, seat.online ? 1 : 0, seat.tim, seat.cid}));
    return int(database.LastInsertId());
}

int InsertCall(Database& database,
               const QString& ip,
               int callClass,
               const QString& note,
               const QString& tim,
               bool server,
               bool offline)
{
    EXPECT_TRUE(
        database.Execute(QStringLiteral("INSERT INTO call (ip,class,note,tim,server,offline) VALUES (?,?,?,?,?,?)"),
                         {ip, callClass, note, tim, server ? 1 : 0, offline ? 1 : 0}));
    return int(database.LastInsertId());
}

QString ColumnOf(Database& database, const QString& table, int id, const QString& column)
{
    // Table and column names come from the tests themselves.
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("select [%1] from [%2] where ID=?").arg(column, table), {id});
    if (!rows || rows->IsEmpty())
        return QStringLiteral("<none>");
    return rows->Text(0);
}
