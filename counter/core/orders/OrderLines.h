#pragma once

#include <QDateTime>
#include <QString>

#include "common/records/OrderLineRecord.h"

class Database;
struct CounterState;

// What one line of `order` holds besides its operator, shift and time.
struct OrderLineValues
{
    QString name; // goods name or song title (`spm`)
    OrderLineKind kind = OrderLineKind::GoodsSale;
    qint64 goodsClass = 0; // 0 for a song fee
    QString unit;
    int quantity = 1;
    double price = 0; // stored with 13 significant digits, as the texts show it
    QString barcode;  // empty for a song fee
    QString orderNumber;
    OrderLineState state = OrderLineState::Unpaid;
    QString remark;
};

// InsertOrderLine: one line with the user and shift of `state` at this moment and the time `now`; every
// value a parameter. False when the statement failed; nothing is shown. Window thread only.
bool InsertOrderLine(Database& database, const CounterState& state, const OrderLineValues& line, const QDateTime& now);

// How AddGoodsOrderLine went.
enum class GoodsLineOutcome {
    Added,
    Skipped, // goods id 0, a quantity below 1, or goods that are unknown or not for sale
    Failed,  // the database failed
};

// AddGoodsOrderLine: an unpaid line for one item of a seat's order, with the goods' name, price, unit,
// barcode and class of this moment (only goods for sale: usage 0 or 2).
GoodsLineOutcome AddGoodsOrderLine(Database& database,
                                   const CounterState& state,
                                   int goodsId,
                                   int quantity,
                                   const QString& orderNumber,
                                   const QDateTime& now);
