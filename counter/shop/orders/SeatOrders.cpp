/*
 * Reads and updates seat orders in the database: pending shopping requests with their seat and
 * totals, an order's unpaid lines as CashLines, the request behind a call, a goods picture path,
 * and the state changes when a line is paid or an order's requests move on. The two list readers
 * return nullopt when their query fails, so callers can tell a failure from an empty list.
 */
#include "counter/shop/orders/SeatOrders.h"

#include <QFileInfo>

#include "common/files/GoodsImagePath.h"
#include "common/records/OrderLineRecord.h"
#include "common/records/PendingRequestRecord.h"
#include "common/text/DateTimeText.h"
#include "common/text/NumberText.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

std::optional<QList<PendingOrder>> LoadPendingOrders(Database& database)
{
    // One statement for the list: the counts and sums come with the orders, not one query per row.
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT computer.nam, computer.note, ordertmp.orid, ordertmp.tim, ordertmp.ID,"
                                      " (SELECT count(*) FROM [order] WHERE [order].orderid=ordertmp.orid),"
                                      " (SELECT sum(price*sl) FROM [order] WHERE [order].orderid=ordertmp.orid)"
                                      " FROM ordertmp LEFT JOIN computer ON ordertmp.coid=computer.ID"
                                      " WHERE ordertmp.sty=? AND ordertmp.type=?"),
                       {int(ShoppingRequestState::Pending), int(RequestKind::Shopping)});
    if (!rows)
        return std::nullopt;
    QList<PendingOrder> orders;
    for (RecordSet set = *rows; !set.AtEnd(); set.Next()) {
        PendingOrder order;
        // A seat's note, when set, names the seat instead of the computer's name. Without a
        // matching computer row, the LEFT JOIN gives NULL for both columns.
        order.seat = set.Text(1).isEmpty() ? set.Text(0) : set.Text(1);
        order.orderNumber = set.Text(2);
        order.time = FormatDateTime(set.DateTime(3));
        order.requestId = set.Integer(4);
        order.lineCount = set.Integer(5);
        // A sum over no rows is NULL in SQL, so an order without lines shows an empty total rather
        // than 0.
        order.total = set.IsNull(6) ? QString() : NumberText(set.Double(6));
        orders.append(order);
    }
    return orders;
}

std::optional<QList<CashLine>> LoadUnpaidLines(Database& database, const QString& orderNumber)
{
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT id,tm,spm,price,sl,dw FROM [order] WHERE sty=? AND orderid=?"),
                       {int(OrderLineState::Unpaid), orderNumber});
    if (!rows)
        return std::nullopt;
    QList<CashLine> lines;
    // The fields come in CashLine order: the line's id as its item number, then barcode, name,
    // price, quantity and unit.
    for (RecordSet set = *rows; !set.AtEnd(); set.Next())
        lines.append({set.Integer(0), set.Text(1), set.Text(2), set.Double(3), int(set.Integer(4)), set.Text(5)});
    return lines;
}

std::optional<qint64> RequestOfCall(Database& database, qint64 callId)
{
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT ID FROM ordertmp WHERE caid=? ORDER BY ID LIMIT 1"), {callId});
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    return rows->Integer(0);
}

QString GoodsPictureOf(Database& database, const QString& barcode, const QString& programFolder)
{
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("SELECT img FROM goods WHERE tm=? LIMIT 1"), {barcode});
    if (!rows || rows->IsEmpty() || rows->Text(0).isEmpty())
        return {};
    const QString path = GoodsImagePath(rows->Text(0), programFolder);
    // The stored name is resolved against the program folder. A path with no file behind it gives
    // an empty string, just as a goods item without a picture does.
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

bool MarkOrderLinePaid(Database& database, qint64 lineId, int quantity, const QString& remark)
{
    // The condition on the unpaid state, together with the check for exactly one changed row,
    // makes a second payment of the same line fail instead of rewriting it.
    return database.Execute(QStringLiteral("UPDATE [order] SET sty=?,sl=?,[not]=? WHERE id=? AND sty=?"),
                            {int(OrderLineState::Paid), quantity, remark, lineId, int(OrderLineState::Unpaid)}) &&
           database.ChangedRows() == 1;
}

bool SetSeatOrderState(Database& database, const QString& orderNumber, int state)
{
    const std::optional<RecordSet> request =
        database.Query(QStringLiteral("SELECT ID,caid FROM ordertmp WHERE orid=? AND type=?"),
                       {orderNumber, int(RequestKind::Shopping)});
    if (!request)
        return false;
    // When no request has this order number there is nothing to change, and that counts as
    // success.
    if (request->IsEmpty())
        return true;
    Transaction transaction(database);
    if (!transaction.IsOpen())
        return false;
    for (RecordSet set = *request; !set.AtEnd(); set.Next()) {
        // Each request's state and its call's read flag are updated inside one transaction. Any
        // failed update returns before the commit.
        if (!database.Execute(QStringLiteral("UPDATE ordertmp SET sty=? WHERE ID=?"), {state, set.Integer(0)}) ||
            !database.Execute(QStringLiteral("UPDATE [call] SET [read]=1 WHERE ID=?"), {set.Integer(1)}))
            return false;
    }
    return transaction.Commit();
}
