#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "counter/shop/orders/CashDesk.h"

class Database;

// A pending shopping order as 购买订单列表 shows it.
struct PendingOrder
{
    qint64 requestId = 0; // `ordertmp.ID`
    QString seat;         // the seat's remark, or its host name; empty without a seat row
    QString orderNumber;
    qint64 lineCount = 0; // all its lines, whatever their state
    QString total;        // empty when it has no line
    QString time;         // FormatDateTime of its arrival
};

// The pending shopping orders, in the database's order; nothing when the query failed.
std::optional<QList<PendingOrder>> LoadPendingOrders(Database& database);

// The unpaid lines of an order number, as typed; nothing when the query failed.
std::optional<QList<CashLine>> LoadUnpaidLines(Database& database, const QString& orderNumber);

// The request (`ordertmp.ID`) that belongs to a call; nothing when there is none.
std::optional<qint64> RequestOfCall(Database& database, qint64 callId);

// The picture file of the goods of `barcode`; empty when there is none or it does not exist.
QString GoodsPictureOf(Database& database, const QString& barcode, const QString& programFolder);

// MarkOrderLinePaid: the line paid with the quantity taken and the remark. Only an unpaid line is changed,
// so a line paid meanwhile counts as failed.
bool MarkOrderLinePaid(Database& database, qint64 lineId, int quantity, const QString& remark);

// SetSeatOrderState: every shopping request numbered `orderNumber` gets `state`, whatever its state was, and
// its call is marked read, both or neither: a number typed at the desk closes its order as it is collected or
// cancelled. False only when a statement failed; a number without a request changes nothing and succeeds.
bool SetSeatOrderState(Database& database, const QString& orderNumber, int state);
