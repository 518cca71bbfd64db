/*
 * Writes rows of the `order` table. InsertOrderLine stores one line's values together with the
 * current operator, shift and time. AddGoodsOrderLine first reads a goods row that is for sale,
 * then turns it into an unpaid goods-sale line through InsertOrderLine.
 */
#include "counter/core/orders/OrderLines.h"

#include "counter/core/contracts/CounterState.h"
#include "platform/database/Database.h"

bool InsertOrderLine(Database& database, const CounterState& state, const OrderLineValues& line, const QDateTime& now)
{
    // The price as the texts write it ("%.13g"), so that 0.1 + 0.2 is stored as 0.3.
    const double price = QString::number(line.price, 'g', 13).toDouble();
    // Columns and values pair by position: tm takes the barcode, bc the shift id, czr the user id
    // and tim `now`. Adding a column means adding its value at the same place. The price bound
    // here is the rounded one, so two prices that differ only past the 13th significant digit are
    // stored alike.
    return database.Execute(QStringLiteral("INSERT INTO [order] (spm,[type],dw,[sl],price,orderid,sty,[not],czr,"
                                           "[class],tm,bc,tim) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                            {line.name,
                             static_cast<int>(line.kind),
                             line.unit,
                             line.quantity,
                             price,
                             line.orderNumber,
                             static_cast<int>(line.state),
                             line.remark,
                             state.currentUserId,
                             line.goodsClass,
                             line.barcode,
                             state.currentShiftId,
                             now});
}

GoodsLineOutcome AddGoodsOrderLine(Database& database,
                                   const CounterState& state,
                                   int goodsId,
                                   int quantity,
                                   const QString& orderNumber,
                                   const QDateTime& now)
{
    // Checked before any query, so a zero id or a quantity of 0 or less never reaches the
    // database.
    if (goodsId == 0 || quantity < 1)
        return GoodsLineOutcome::Skipped;
    const std::optional<RecordSet> goods = database.Query(
        QStringLiteral("SELECT nam,price,dw,tm,[class] FROM goods WHERE (sxe=0 OR sxe=2) AND ID=?"), {goodsId});
    // A failed query (nullopt) gives Failed. An empty result, meaning the id is unknown or the
    // goods are not for sale, gives Skipped.
    if (!goods)
        return GoodsLineOutcome::Failed;
    if (goods->IsEmpty())
        return GoodsLineOutcome::Skipped;
    OrderLineValues line;
    line.name = goods->Text(0);
    line.price = goods->Double(1);
    line.unit = goods->Text(2);
    line.barcode = goods->Text(3);
    line.goodsClass = goods->Integer(4);
    line.quantity = quantity;
    line.orderNumber = orderNumber;
    line.kind = OrderLineKind::GoodsSale;
    line.state = OrderLineState::Unpaid;
    return InsertOrderLine(database, state, line, now) ? GoodsLineOutcome::Added : GoodsLineOutcome::Failed;
}
