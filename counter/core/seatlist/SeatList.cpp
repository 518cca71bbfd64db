#include "counter/core/seatlist/SeatList.h"

#include <algorithm>
#include <optional>

#include <QDateTime>
#include <QStringView>

#include "common/text/DateTimeText.h"
#include "platform/database/Database.h"

namespace {

// The digits at `text[first, first + count)` as a number; -1 when one is no digit.
int DigitsAt(QStringView text, qsizetype first, qsizetype count)
{
    int value = 0;
    for (qsizetype i = first; i < first + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return value;
}

// A stored "yyyy-MM-dd HH:mm:ss" read field by field. Read as a local time, each of a thousand rows asks the
// C library for the time zone again, which costs more than the rest of the row; the list shows only the
// fields, which are the same in any zone. Nothing for any other text.
std::optional<QDateTime> StoredFields(QStringView text)
{
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return std::nullopt;
    const int fields[] = {DigitsAt(text, 0, 4),
                          DigitsAt(text, 5, 2),
                          DigitsAt(text, 8, 2),
                          DigitsAt(text, 11, 2),
                          DigitsAt(text, 14, 2),
                          DigitsAt(text, 17, 2)};
    if (std::ranges::any_of(fields, [](int field) { return field < 0; }))
        return std::nullopt;
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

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
    const int time = seats.ColumnIndex(QStringLiteral("tim"));
    const QString stored = seats.Text(time);
    const std::optional<QDateTime> fields = StoredFields(QStringView(stored).trimmed());
    row.time = PlainDateText(fields ? *fields : seats.DateTime(time));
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
