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
    const QString sql = (showOffline ? QStringLiteral("select * from computer")
                                     : QStringLiteral("select * from computer where online=1")) +
                        OrderBy();

    SeatListContent content;
    std::optional<RecordSet> seats = m_database.Query(sql);
    if (!seats)
        return content;
    content.ok = true;
    for (; !seats->AtEnd(); seats->Next()) {
        const SeatListRow row = RowOf(*seats);
        if (row.online)
            ++content.onlineCount;
        content.rows.append(row);
    }
    return content;
}

SeatListOrder SeatList::LoadOrder(bool showOffline) const
{
    // The same statement as Load's, reading only what places the rows.
    const QString sql = (showOffline ? QStringLiteral("select ID,online from computer")
                                     : QStringLiteral("select ID,online from computer where online=1")) +
                        OrderBy();
    SeatListOrder order;
    std::optional<RecordSet> seats = m_database.Query(sql);
    if (!seats)
        return order;
    order.ok = true;
    for (; !seats->AtEnd(); seats->Next()) {
        order.ids.append(int(seats->Integer(0)));
        if (seats->Integer(1) != 0)
            ++order.onlineCount;
    }
    return order;
}

std::optional<QList<SeatListRow>> SeatList::LoadSeats(const QStringList& ips) const
{
    // In slices, well below the number of parameters a statement may take.
    constexpr qsizetype Slice = 200;
    QList<SeatListRow> rows;
    for (qsizetype first = 0; first < ips.size(); first += Slice) {
        const QStringList slice = ips.mid(first, Slice);
        QVariantList values;
        for (const QString& ip : slice)
            values.append(ip);
        QStringList marks(slice.size(), QStringLiteral("?"));
        std::optional<RecordSet> seats =
            m_database.Query(QStringLiteral("select * from computer where ip in(%1)").arg(marks.join(u',')), values);
        if (!seats)
            return std::nullopt;
        for (; !seats->AtEnd(); seats->Next())
            rows.append(RowOf(*seats));
    }
    return rows;
}

QString SeatList::OrderBy() const
{
    // Seats that sort alike keep the order they were stored in, so that a refill and an update of single
    // rows agree on where every row goes.
    return QStringLiteral(" ORDER BY ") + SortColumnName(m_sortColumn) +
           (m_descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) + QStringLiteral(",ID ASC");
}

SeatListRow SeatList::RowOf(const RecordSet& seats)
{
    SeatListRow row;
    row.id = int(seats.Integer(QStringLiteral("ID")));
    row.name = seats.Text(QStringLiteral("nam"));
    row.note = seats.Text(QStringLiteral("note"));
    row.ip = seats.Text(QStringLiteral("ip"));
    row.mac = seats.Text(QStringLiteral("mac"));
    row.time = PlainDateText(seats.DateTime(QStringLiteral("tim")));
    row.online = seats.Integer(QStringLiteral("online")) != 0;
    return row;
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
