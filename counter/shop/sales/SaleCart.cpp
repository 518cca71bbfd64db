/*
 * Keeps the counter sale's lines, one per barcode. AddUnit asks CheckShelf about the line's
 * quantity after adding and changes the line only if the shelf allows it. A new barcode gets a new
 * line at the top. Decrement and Remove ignore rows out of range. Checkout hands the lines to
 * TakeLines, with a callback that writes each line as a paid goods sale dated at one shared time.
 */
#include "counter/shop/sales/SaleCart.h"

#include "common/Clock.h"
#include "counter/core/orders/OrderLines.h"

AddUnitResult SaleCart::AddUnit(Database& database, const QString& barcode, int* shelfLeft)
{
    qsizetype row = -1;
    // The loop stops at the first line with this barcode.
    for (qsizetype i = 0; i < m_lines.size() && row < 0; ++i) {
        if (m_lines.at(i).barcode == barcode)
            row = i;
    }
    // The shelf is checked against the line's total after the add. For example, a line holding 2
    // asks whether 3 are in stock.
    const int quantity = (row >= 0 ? m_lines.at(row).quantity : 0) + 1;
    AddUnitResult result = CheckShelf(database, barcode, quantity);
    if (result.outcome != AddUnitOutcome::Added)
        return result;
    if (row < 0) {
        // A new line goes on top with its price and quantity at 0; the assignments below fill them
        // in.
        m_lines.prepend({result.goods.classId, barcode, result.goods.name, 0, 0, {}});
        row = 0;
    }
    CashLine& line = m_lines[row];
    // Price and unit are taken fresh from the goods record on every add, so an existing line
    // follows the current price.
    line.price = result.goods.price;
    line.quantity = quantity;
    line.unit = result.goods.unit;
    if (shelfLeft != nullptr)
        *shelfLeft = result.goods.shelf - quantity;
    return result;
}

void SaleCart::Decrement(qsizetype row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    // A quantity of 1 or less removes the line instead of lowering it.
    if (m_lines.at(row).quantity >= 2)
        --m_lines[row].quantity;
    else
        m_lines.removeAt(row);
}

void SaleCart::Remove(qsizetype row)
{
    if (row >= 0 && row < m_lines.size())
        m_lines.removeAt(row);
}

int SaleCart::Checkout(Database& database,
                       const CounterState& state,
                       const Clock& clock,
                       const QString& orderNumber,
                       const QString& remark,
                       Receipt& receipt)
{
    // One time is read for all lines, so every order line of a checkout gets the same date.
    const QDateTime now = clock.Now();
    return TakeLines(database, m_lines, receipt, true, [&](const CashLine& line) {
        OrderLineValues values;
        values.name = line.name;
        values.kind = OrderLineKind::GoodsSale;
        values.goodsClass = line.itemNumber;
        values.unit = line.unit;
        values.quantity = line.quantity;
        values.price = line.price;
        values.barcode = line.barcode;
        values.orderNumber = orderNumber;
        values.state = OrderLineState::Paid;
        values.remark = remark;
        return InsertOrderLine(database, state, values, now);
    });
}
