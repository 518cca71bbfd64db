#include "counter/core/seatlist/SeatList.h"

#include <optional>

#include "common/text/DateTimeText.h"
#include "platform/database/Database.h"

SeatList::SeatList(Database& database) : m_database(database) {}

SeatListContent SeatList::Load(bool showOffline, int column, bool takeColumn, bool descending, bool takeDirection)
{
    if (takeColumn)
        m_sortColumn = column;
    if (takeDirection)
        m_descending = descending;

    // The column name comes from a fixed table, never from outside, so it may stand in the statement.
    QString sql = showOffline ? QStringLiteral("select * from computer")
                              : QStringLiteral("select * from computer where online=1");
    sql += QStringLiteral(" ORDER BY ") + SortColumnName(m_sortColumn) +
           (m_descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));

    SeatListContent content;
    std::optional<RecordSet> seats = m_database.Query(sql);
    if (!seats)
        return content;
    content.ok = true;
    for (; !seats->AtEnd(); seats->Next()) {
        SeatListRow row;
        row.id = int(seats->Integer(QStringLiteral("ID")));
        row.name = seats->Text(QStringLiteral("nam"));
        row.note = seats->Text(QStringLiteral("note"));
        row.ip = seats->Text(QStringLiteral("ip"));
        row.mac = seats->Text(QStringLiteral("mac"));
        row.time = PlainDateText(seats->DateTime(QStringLiteral("tim")));
        row.online = seats->Integer(QStringLiteral("online")) != 0;
        if (row.online)
            ++content.onlineCount;
        content.rows.append(row);
    }
    return content;
}

bool SeatList::FlipClickDirection()
{
    m_clickDescending = !m_clickDescending;
    return m_clickDescending;
}

QString SeatList::SortColumnName(int column)
{
    switch (column) {
    case 0:
        return QStringLiteral("nam");
    case 1:
        return QStringLiteral("note");
    case 2:
        return QStringLiteral("ip");
    case 3:
        return QStringLiteral("mac");
    default:
        return QStringLiteral("tim");
    }
}

QString SeatList::StatusText(int rows, int online)
{
    return QStringLiteral("共:%1台机器,在线机器:%2台.").arg(rows).arg(online);
}
