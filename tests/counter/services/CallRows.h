#pragma once

#include <QString>

class Database;

// Rows of `computer`, `call`, `music` and `ordertmp` as the seat link stores them, for the call tests.
namespace CallRows {

void InsertSeat(Database& database, const QString& name, const QString& remark, const QString& ip);

struct Call
{
    QString ip = QStringLiteral("10.0.0.12");
    int callClass = 2;
    QString tim = QStringLiteral("2026-12-12 14:00:00");
    QString note = QString();
    int offline = 0;
    int read = 0;
    int server = 0;
    int sond = 0;
};
// The new call's ID.
qint64 InsertCall(Database& database, const Call& call);

// A song request's song: a `music` row and the request's `ordertmp` row (which gives the `song` view).
void LinkSong(Database& database, qint64 callId, const QString& title);

// The value of a flag column of a call ("sond", "read").
int CallFlag(Database& database, qint64 callId, const char* column);

} // namespace CallRows
