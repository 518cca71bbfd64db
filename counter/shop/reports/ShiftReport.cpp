/*
 * Reads the shift report's data: the goods list with each item's paid quantity in a shift, the
 * prizes a shift handed out, and small lookups for a user name and a shift start time. Both
 * loaders add each row into running totals as they read it. When the query cannot run, a loader
 * sets the failed flag and returns no rows and zero totals. The status texts turn those results
 * and a whole-table count into status bar messages.
 */
#include "counter/shop/reports/ShiftReport.h"

#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/database/LikePattern.h"

ReportGoods LoadReportGoods(Database& database, int shiftId, const ReportGoodsFilter& filter, bool soldOnly)
{
    // The shift's paid quantities come from one grouped query joined by barcode, not one sum per item.
    QString sql = QStringLiteral(
        "SELECT goods.nam,goods.price,goods.dw,goods.tm,goods.number,goods.px,goods.sx,goodsclass.nam,"
        "coalesce(sold.quantity,0) FROM goods LEFT JOIN goodsclass ON goods.\"class\"=goodsclass.ID "
        "LEFT JOIN (SELECT tm,sum(sl) AS quantity FROM [order] WHERE bc=? AND sty=1 GROUP BY tm) AS sold "
        "ON sold.tm=goods.tm WHERE 1=1");
    // Before any shift is current nothing counts as sold.
    QVariantList parameters = {shiftId >= 1 ? shiftId : -1};
    // The shift id is the first parameter because its ? sits inside the subquery, ahead of every
    // filter's ?. Each filter then appends its clause after WHERE 1=1 and its value in the same
    // order. A class id of 0 or below adds no class clause.
    if (filter.classId >= 1) {
        sql += QStringLiteral(" AND goods.\"class\"=?");
        parameters << filter.classId;
    }
    if (!filter.keyword.isEmpty()) {
        // The ESCAPE clause makes a backslash in the pattern take the following character
        // literally.
        sql += QStringLiteral(" AND goods.nam LIKE ? ESCAPE '\\'");
        parameters << ContainsPattern(filter.keyword);
    }
    if (!filter.barcode.isEmpty()) {
        sql += QStringLiteral(" AND goods.tm=?");
        parameters << filter.barcode;
    }
    sql += QStringLiteral(" ORDER BY goods.px DESC");

    ReportGoods goods;
    auto rows = database.Query(sql, parameters);
    if (!rows) {
        goods.failed = true;
        return goods;
    }
    for (; !rows->AtEnd(); rows->Next()) {
        ReportGoodsRow row;
        row.sold = rows->Integer(8);
        // Items skipped here are also left out of all three totals.
        if (soldOnly && row.sold <= 0)
            continue;
        row.name = rows->Text(0);
        row.price = rows->Double(1);
        row.unit = rows->Text(2);
        row.barcode = rows->Text(3);
        row.stock = rows->Integer(4);
        row.sortWeight = rows->Text(5);
        row.tag = static_cast<int>(rows->Integer(6));
        row.className = rows->Text(7);
        goods.soldTotal += row.sold;
        // The amount is quantity times unit price for each item; for example, 3 sold at 2.5 adds
        // 7.5.
        goods.amountTotal += double(row.sold) * row.price;
        goods.stockTotal += row.stock;
        goods.rows.push_back(std::move(row));
    }
    return goods;
}

ReportPrizes LoadReportPrizes(Database& database, int shiftId)
{
    ReportPrizes prizes;
    // Only gift rows of the shift with yl=1 are read, in the order of their IDs.
    auto rows = database.Query(
        QStringLiteral("SELECT gift.hjz,gift.jx,gift.jp,gift.tim,[user].nam,gift.sl,gift.dw,gift.jg FROM gift "
                       "LEFT JOIN [user] ON gift.czr=[user].ID WHERE yl=1 AND gift.bc=? ORDER BY gift.ID"),
        {shiftId});
    if (!rows) {
        prizes.failed = true;
        return prizes;
    }
    for (; !rows->AtEnd(); rows->Next()) {
        ReportPrizeRow row;
        row.winner = rows->Text(0);
        row.level = rows->Text(1);
        row.prize = rows->Text(2);
        row.time = rows->DateTime(3);
        row.awardedBy = rows->Text(4);
        row.count = rows->Integer(5);
        row.unit = rows->Text(6);
        row.price = rows->Double(7);
        prizes.countTotal += row.count;
        prizes.amountTotal += double(row.count) * row.price;
        prizes.rows.push_back(std::move(row));
    }
    return prizes;
}

QString GoodsStatusText(Database& database, qint64 listed)
{
    const auto rows = database.Query(QStringLiteral("SELECT Count(*),sum([number]) FROM goods"));
    // A failed or empty query leaves the count and stock blank in the message instead of failing.
    const QString count = rows && !rows->IsEmpty() ? rows->Text(0) : QString();
    const QString stock = rows && !rows->IsEmpty() ? rows->Text(1) : QString();
    return QStringLiteral("商品品种总量: ") + count + QStringLiteral(" 种,当前列表: ") + QString::number(listed) +
           QStringLiteral(" 种商品.总库存: ") + stock + QStringLiteral(" 件.");
}

QString PrizeStatusText(const ReportPrizes& prizes)
{
    return QStringLiteral("奖品数量总计: ") + QString::number(prizes.countTotal) + QStringLiteral(" ,奖品金额总计: ") +
           NumberText(prizes.amountTotal) + QStringLiteral(" 元.");
}

QString FormatMonthDayTime(const QDateTime& time)
{
    return ZeroPadded(time.date().month()) + QStringLiteral("月") + ZeroPadded(time.date().day()) +
           QStringLiteral("日") + ZeroPadded(time.time().hour()) + QLatin1Char(':') + ZeroPadded(time.time().minute());
}

QString UserNameById(Database& database, int userId)
{
    const std::optional<RecordSet> rows = database.Query(QStringLiteral("select nam from [user] where ID=?"), {userId});
    return rows && !rows->IsEmpty() ? rows->Text(0) : QString();
}

QDateTime ShiftStartTime(Database& database, int shiftId)
{
    const std::optional<RecordSet> rows = database.Query(QStringLiteral("select sbsj from work where ID=?"), {shiftId});
    return rows && !rows->IsEmpty() ? rows->DateTime(0) : QDateTime();
}
