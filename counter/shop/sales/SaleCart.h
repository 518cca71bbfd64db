#pragma once

#include <QList>
#include <QString>

#include "counter/shop/orders/CashDesk.h"

class Clock;
class Database;
class Receipt;
struct CounterState;

// The counter sale's cart: one line per barcode, the newest on top, each line's item number the goods'
// class id. Window thread only.
class SaleCart final
{
public:
    // AddSaleItemByBarcode's check and change: one unit more of `barcode` when the shelf holds it. On
    // success `shelfLeft` is the shelf stock minus the line's new quantity.
    AddUnitResult AddUnit(Database& database, const QString& barcode, int* shelfLeft = nullptr);
    // One unit less of the line at `row`; a line of 1 (or less) goes.
    void Decrement(qsizetype row);
    void Remove(qsizetype row);
    void Clear() { m_lines.clear(); }

    const QList<CashLine>& Lines() const { return m_lines; }
    double Total() const { return SumLines(m_lines); }

    // The checkout's lines: every line of quantity 1 or more, from the bottom up, lowers the shelf and is
    // written paid under `orderNumber` with `remark` and the current user and shift, all in one transaction
    // with a savepoint per line; written lines are printed and leave the cart, failed ones stay. Returns how
    // many failed.
    int Checkout(Database& database,
                 const CounterState& state,
                 const Clock& clock,
                 const QString& orderNumber,
                 const QString& remark,
                 Receipt& receipt);

private:
    QList<CashLine> m_lines;
};
