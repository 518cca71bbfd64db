#pragma once

#include <optional>

#include <QList>
#include <QString>

class Database;

// One row of the call list 呼叫列表: an unhandled request from a seat.
struct CallListRow
{
    qint64 id = 0;
    QString hostName; // computer.nam; empty for a seat without a row in `computer`
    QString remark;   // computer.note
    QString ip;
    int callClass = 0;
    QString time; // the call's time as HH:MM
    QString info; // the request text; for a song request "《title》" and the greeting
    bool offline = false;
};

// The unhandled requests from seats (read=0, server=0), newest first; nothing when the query failed.
// Window thread only.
std::optional<QList<CallListRow>> LoadCallList(Database& database);
