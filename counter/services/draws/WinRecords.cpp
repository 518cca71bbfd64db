/*
 * Reads and writes the win records in the gift table and the goods rows they come from, with every
 * value passed as a query parameter. GoodsPrice gives the price that InsertWinRecord stores with a
 * new win. LoadShiftWinners turns one shift's rows into winners-list rows, using ClaimState for
 * the claim text. CheckAwardShelf tests whether the goods shelf holds enough for a prize, and
 * AwardWin marks a win claimed.
 */
#include "counter/services/draws/WinRecords.h"

#include <cmath>

#include "common/text/NumberText.h"
#include "platform/database/Database.h"

double GoodsPrice(Database& database, const QString& goodsId)
{
    // An empty id gives 0 without a query; any other id text is turned into a number by LeadingInt
    // before the lookup.
    if (goodsId.isEmpty())
        return 0;
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("select price from goods where ID=?"), {LeadingInt(goodsId)});
    if (!rows || rows->IsEmpty())
        return 0;
    // Column 0 of the first row, the only column selected.
    return rows->Double(0);
}

bool InsertWinRecord(Database& database, const WinInsert& win, const QDateTime& now)
{
    // The nine values bind to the nine columns in the same order; `now` is stored in tim, and
    // ClaimState later measures the claim time from it.
    return database.Execute(
        QStringLiteral("INSERT INTO gift (hjz,ip,jx,jp,bc,jg,sl,dw,tim) values (?,?,?,?,?,?,?,?,?)"),
        {win.label, win.ip, win.level, win.prize, win.shift, win.price, win.quantity, win.unit, now});
}

QString ClaimState(bool claimed, const QDateTime& drawn, const QDateTime& now, int claimMinutes)
{
    if (claimed)
        return QString::fromUtf16(ClaimedText);
    // Whole minutes from the draw, with the same rounding margin as a day fraction times 1440.
    const double minutes = std::trunc(static_cast<double>(drawn.secsTo(now)) / 60.0 + 0.000005787037037037037);
    return minutes > claimMinutes ? QString::fromUtf16(ExpiredText) : QString::fromUtf16(UnclaimedText);
}

std::optional<QList<WinnerRow>> LoadShiftWinners(Database& database, int shift, const QDateTime& now, int claimMinutes)
{
    // The query selects every column, so each one below is read by name.
    std::optional<RecordSet> rows = database.Query(QStringLiteral("select * from gift where bc=?"), {shift});
    if (!rows)
        return std::nullopt;
    QList<WinnerRow> winners;
    for (; !rows->AtEnd(); rows->Next()) {
        const QDateTime drawn = rows->DateTime(QStringLiteral("tim"));
        // The quantity cell joins sl and dw, so 2 and 瓶 become "2(瓶)"; any nonzero yl counts as
        // claimed.
        winners.append({static_cast<int>(rows->Integer(QStringLiteral("ID"))),
                        rows->Text(QStringLiteral("hjz")),
                        drawn,
                        rows->Text(QStringLiteral("jx")),
                        rows->Text(QStringLiteral("jp")),
                        QString::number(rows->Integer(QStringLiteral("sl"))) + QLatin1Char('(') +
                            rows->Text(QStringLiteral("dw")) + QLatin1Char(')'),
                        ClaimState(rows->Integer(QStringLiteral("yl")) != 0, drawn, now, claimMinutes)});
    }
    return winners;
}

std::optional<QString> CheckAwardShelf(Database& database, const QString& prize, const QString& quantityText)
{
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("select [number],dw from goods where nam=?"), {prize});
    // A failed query and a missing goods row give the same blocking message.
    if (!rows || rows->IsEmpty())
        return QStringLiteral("奖品仓库中没有查询到 ") + prize + QStringLiteral(" ,是不是被删了?本次无法颁奖!");
    const qint64 shelf = rows->Integer(0);
    // Column 0 is [number] and column 1 is dw. With a shelf of 1 and quantity "2", 1 < 2, so the
    // message reports 1 left in that unit.
    if (shelf < LeadingInt(quantityText)) {
        return prize + QStringLiteral(" 上架数量只剩") + QString::number(shelf) + rows->Text(1) +
               QStringLiteral(",不足以颁布此次奖品!请联系管理员设置上架数量!");
    }
    return std::nullopt;
}

bool AwardWin(Database& database, int winId, int userId)
{
    // The `yl=0` condition makes a second award change no row, so ChangedRows is 0 and the result
    // is false.
    return database.Execute(QStringLiteral("update gift set yl=1,czr=? where ID=? and yl=0"), {userId, winId}) &&
           database.ChangedRows() == 1;
}
