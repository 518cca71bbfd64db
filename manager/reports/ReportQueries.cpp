/*
 * Builds and runs the three report queries, then turns each returned record into a ReportRow of
 * display texts, plus the running totals for the status-bar summary. Each query starts from a day
 * range. Each filter that is set appends its own clause and its parameter together, so the
 * placeholders and the values stay in the same order. A failed query gives nullopt, and the page
 * decides what to show then. The summary functions only format counts and totals that the callers
 * pass in.
 */
#include "manager/reports/ReportQueries.h"

#include <cmath>

#include <QVariantList>

#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/database/LikePattern.h"

namespace {

// The bounds of a day range as the database stores times: from the first day's midnight to the midnight after
// the last day.
QString DayStart(const QDate& day)
{
    return FormatDateTime(QDateTime(day, QTime(0, 0)));
}

// Used as the exclusive upper bound. A record at 23:59:59 on the last day is still below the next
// midnight, so it is included, while anything at that midnight is not.
QString DayAfter(const QDate& day)
{
    return DayStart(day.addDays(1));
}

QString TimeText(const RecordSet& rows, int column)
{
    // A NULL time gives an empty cell rather than a formatted default date.
    return rows.IsNull(column) ? QString() : FormatDateTime(rows.DateTime(column));
}

QString OrderStateText(qint64 state)
{
    // The same codes 0, 1 and 2 select the paid, refunded and unpaid totals in QueryOrderReport.
    // Any other code is shown with the fallback text and is counted in no total.
    switch (state) {
    case 0:
        return QStringLiteral("未付款");
    case 1:
        return QStringLiteral("成功");
    case 2:
        return QStringLiteral("退款");
    default:
        return QStringLiteral("未知");
    }
}

// The unit purchase price of a booking, rounded to two decimals with halves away from zero; empty for a
// booking without a change, which has none.
QString UnitPurchasePrice(double total, qint64 change)
{
    // A zero change returns early, so there is never a division by zero.
    if (change == 0)
        return {};
    // For example, a total of 10 over a change of -3: llabs makes 3, 10/3 = 3.333…, ×100 = 333.33,
    // std::round gives 333, ÷100 gives 3.33. A negative change therefore still gives a positive
    // price.
    return NumberText(std::round(total / double(std::llabs(change)) * 100.0) / 100.0);
}

} // namespace

QString OrderReportSummary(int rows, double paid, double refunded, double unpaid)
{
    // The first arg fills %1 with the row count. The three-string arg then fills the remaining %2
    // to %4 in order.
    return QStringLiteral("共: %1 条记录,收款: %2 元,退款: %3 元,未付款: %4元.")
        .arg(rows)
        .arg(NumberText(paid), NumberText(refunded), NumberText(unpaid));
}

QString StockInReportSummary(int rows, double total)
{
    return QStringLiteral("总共: %1 条进货记录,总额: %2 元.").arg(rows).arg(NumberText(total));
}

QString ShiftReportSummary(int rows)
{
    return QStringLiteral("总共: %1 条交班记录.").arg(rows);
}

// Keeps only a reference, so the Database must outlive this object.
ReportQueries::ReportQueries(Database& database) : m_database(database) {}

std::optional<OrderReport> ReportQueries::QueryOrderReport(const OrderReportFilter& filter)
{
    // The indexes read below follow this SELECT list: 0 id, 1 spm, 2 type, 3 dw, 4 tm, 5 sl, 6
    // price, 7 orderid, 8 sty, 9 not, 10 tim, 11 the user's nam, 12 the class's nam. Reordering
    // the list shifts every index.
    QString sql =
        QStringLiteral("SELECT o.id,o.spm,o.type,o.dw,o.tm,o.sl,o.price,o.orderid,o.sty,o.[not],o.tim,u.nam,c.nam "
                       "FROM ([order] o LEFT JOIN goodsclass c ON o.[class]=c.ID) LEFT JOIN [user] u ON o.czr=u.ID "
                       "WHERE o.tim>=? AND o.tim<?");
    // These two values belong to the two placeholders of the day range. Every later clause appends
    // its value right after its own placeholder.
    QVariantList parameters{DayStart(filter.first), DayAfter(filter.last)};
    if (!filter.orderNumber.isEmpty()) {
        sql += QStringLiteral(" AND o.orderid=?");
        parameters.append(filter.orderNumber);
    }
    // The filter compares against the joined user row. A line whose czr matches no user has a NULL
    // u.ID and drops out once a user is chosen.
    if (filter.userId != 0) {
        sql += QStringLiteral(" AND u.ID=?");
        parameters.append(filter.userId);
    }
    // Any negative state, such as the default -1, adds no clause.
    if (filter.state >= 0) {
        sql += QStringLiteral(" AND o.sty=?");
        parameters.append(filter.state);
    }
    // The LIKE names backslash as its escape character. ContainsPattern's output must use that
    // same escape, so that typed wildcards match literally.
    if (!filter.namePart.isEmpty()) {
        sql += QStringLiteral(" AND o.spm LIKE ? ESCAPE '\\'");
        parameters.append(ContainsPattern(filter.namePart));
    }
    if (filter.songFees) {
        sql += QStringLiteral(" AND o.type=1");
    } else {
        if (!filter.barcode.isEmpty()) {
            sql += QStringLiteral(" AND o.tm=?");
            parameters.append(filter.barcode);
        }
        if (filter.classId != 0) {
            // A class choice also requires type 2, so type-1 lines never pass a class filter.
            sql += QStringLiteral(" AND o.type=2 AND c.ID=?");
            parameters.append(filter.classId);
        }
    }
    sql += QStringLiteral(" ORDER BY o.tim DESC");
    std::optional<RecordSet> rows = m_database.Query(sql, parameters);
    if (!rows)
        return std::nullopt;

    OrderReport report;
    // The loop appends one ReportRow per record, so reserving RowCount entries avoids regrowth.
    report.rows.reserve(rows->RowCount());
    for (; !rows->AtEnd(); rows->Next()) {
        const double price = rows->Double(6);
        const double quantity = rows->Double(5);
        // The amount is price × quantity, both as doubles. For example, 2.5 × 4 gives 10, which is
        // shown in the row and added to one total.
        const double amount = price * quantity;
        const qint64 state = rows->Integer(8);
        if (state == 1)
            report.paid += amount;
        else if (state == 2)
            report.refunded += amount;
        else if (state == 0)
            report.unpaid += amount;
        // Type-1 lines get the fixed caption instead of the joined class name, which the LEFT JOIN
        // may leave empty.
        const QString className = rows->Integer(2) == 1 ? QStringLiteral("在线点歌") : rows->Text(12);
        // The order of these texts is the order of the list's column titles. Adding or moving one
        // here must match the page's titles.
        report.rows.append({rows->Integer(0),
                            {OrderStateText(state),
                             rows->Text(1),
                             rows->Text(4),
                             className,
                             rows->Text(7),
                             rows->Text(11),
                             rows->Text(3),
                             NumberText(price),
                             NumberText(quantity),
                             NumberText(amount),
                             TimeText(*rows, 10),
                             rows->Text(9)}});
    }
    return report;
}

std::optional<StockInReport> ReportQueries::QueryStockInLog(const StockInReportFilter& filter)
{
    // Indexes below: 0 ID, 1 spm, 2 tm, 3 the class's nam, 4 the user's nam, 5 ykc, 6 zjs, 7 jhze,
    // 8 tim.
    QString sql =
        QStringLiteral("SELECT l.ID,l.spm,l.tm,c.nam,u.nam,l.ykc,l.zjs,l.jhze,l.tim "
                       "FROM (inlog l LEFT JOIN goodsclass c ON l.[class]=c.ID) LEFT JOIN [user] u ON l.czr=u.ID "
                       "WHERE l.tim>=? AND l.tim<?");
    QVariantList parameters{DayStart(filter.first), DayAfter(filter.last)};
    if (filter.userId != 0) {
        sql += QStringLiteral(" AND u.ID=?");
        parameters.append(filter.userId);
    }
    if (!filter.namePart.isEmpty()) {
        sql += QStringLiteral(" AND l.spm LIKE ? ESCAPE '\\'");
        parameters.append(ContainsPattern(filter.namePart));
    }
    if (!filter.barcode.isEmpty()) {
        sql += QStringLiteral(" AND l.tm=?");
        parameters.append(filter.barcode);
    }
    if (filter.classId != 0) {
        sql += QStringLiteral(" AND c.ID=?");
        parameters.append(filter.classId);
    }
    sql += QStringLiteral(" ORDER BY l.tim DESC");
    std::optional<RecordSet> rows = m_database.Query(sql, parameters);
    if (!rows)
        return std::nullopt;

    StockInReport report;
    report.rows.reserve(rows->RowCount());
    for (; !rows->AtEnd(); rows->Next()) {
        // The third number column is computed as before + change, not read. For example, 12 and 5
        // show 12, 5 and 17.
        const qint64 before = rows->Integer(5);
        const qint64 change = rows->Integer(6);
        const double total = rows->Double(7);
        // The total sums jhze over every listed row, whatever its change.
        report.total += total;
        report.rows.append({rows->Integer(0),
                            {rows->Text(1),
                             rows->Text(2),
                             rows->Text(3),
                             rows->Text(4),
                             QString::number(before),
                             QString::number(change),
                             QString::number(before + change),
                             UnitPurchasePrice(total, change),
                             NumberText(total),
                             TimeText(*rows, 8)}});
    }
    return report;
}

std::optional<QList<ReportRow>> ReportQueries::QueryShiftReport(const ShiftReportFilter& filter)
{
    // A shift is listed only when both its sbsj and its xbsj fall in their own day ranges.
    QString sql = QStringLiteral("SELECT ID,sbr,sbje,lgxb,sjje,sbsj,xbsj,jbr,[not] FROM work "
                                 "WHERE sbsj>=? AND sbsj<? AND xbsj>=? AND xbsj<?");
    // Four values, in the order of the four placeholders: the start range, then the end range.
    QVariantList parameters{
        DayStart(filter.startFirst), DayAfter(filter.startLast), DayStart(filter.endFirst), DayAfter(filter.endLast)};
    // These filters compare names as text against sbr and jbr, not user ids.
    if (!filter.onDuty.isEmpty()) {
        sql += QStringLiteral(" AND sbr=?");
        parameters.append(filter.onDuty);
    }
    if (!filter.successor.isEmpty()) {
        sql += QStringLiteral(" AND jbr=?");
        parameters.append(filter.successor);
    }
    // Sorted by ID, newest first, rather than by time as the other two reports are.
    sql += QStringLiteral(" ORDER BY ID DESC");
    std::optional<RecordSet> rows = m_database.Query(sql, parameters);
    if (!rows)
        return std::nullopt;

    QList<ReportRow> report;
    report.reserve(rows->RowCount());
    // Cells are read partly by name and partly by index. Indexes 5 and 6 are sbsj and xbsj in the
    // SELECT above.
    for (; !rows->AtEnd(); rows->Next()) {
        // The amounts as the other amounts are shown: 150.5 stays 150.5.
        report.append({rows->Integer(u"ID"_qs),
                       {rows->Text(u"ID"_qs),
                        rows->Text(u"sbr"_qs),
                        TimeText(*rows, 5),
                        NumberText(rows->Double(u"sbje"_qs)),
                        TimeText(*rows, 6),
                        NumberText(rows->Double(u"sjje"_qs)),
                        NumberText(rows->Double(u"lgxb"_qs)),
                        rows->Text(u"jbr"_qs),
                        rows->Text(u"not"_qs)}});
    }
    return report;
}
