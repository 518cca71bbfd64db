#pragma once

#include <QDateTime>
#include <QString>

// `type` of `order`.
enum class OrderLineKind : int {
    SongFee = 1,
    GoodsSale = 2,
};

// `sty` of `order`.
enum class OrderLineState : int {
    Unpaid = 0,
    Paid = 1,
    Refunded = 2,
};

// A row of `order`: one goods item sold or ordered, or one song fee; never deleted.
struct OrderLineRecord
{
    int id = 0;
    QString spm; // goods name or song title
    OrderLineKind type = OrderLineKind::GoodsSale;
    QString dw;       // unit
    int sl = 0;       // quantity
    double price = 0; // unit price in yuan
    QString orderid;  // order number shared by the lines of one purchase
    OrderLineState sty = OrderLineState::Unpaid;
    QString not_;    // the cashier's remark (column `not`)
    int czr = 0;     // user id at the insert
    int class_ = 0;  // `goodsclass.ID`; 0 for a song fee (column `class`)
    QString tm;      // barcode; empty for a song fee
    int bc = 0;      // shift id at the insert
    QString yuanyin; // reason
    QDateTime tim;
};
