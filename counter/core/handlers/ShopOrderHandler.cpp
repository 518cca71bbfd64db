#include "counter/core/handlers/ShopOrderHandler.h"

#include <memory>

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/ValueStream.h"
#include "common/records/CallRecord.h"
#include "common/records/OrderLineRecord.h"
#include "common/records/PendingRequestRecord.h"
#include "common/text/OrderNumber.h"
#include "counter/core/contracts/CounterState.h"
#include "counter/core/contracts/ShopServices.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/handlers/SeatRequestStore.h"
#include "counter/core/orders/OrderLines.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

namespace {

constexpr qsizetype OrderLineBytes = 8; // int32 goods id, int32 quantity

} // namespace

std::optional<OrderRecord> ReadShopOrder(const QByteArray& body)
{
    ValueStreamReader reader(body);
    OrderRecord order;
    qint32 count = 0;
    if (!reader.Read(order.remark) || !reader.Read(count))
        return std::nullopt;
    if (count <= 0)
        return order;
    // Checked before anything is read, so that no count makes the loop run past the body.
    if (reader.remaining() / OrderLineBytes < count)
        return std::nullopt;
    order.lines.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        OrderLine line;
        if (!reader.Read(line.goodsId, line.quantity))
            return std::nullopt;
        order.lines.append(line);
    }
    return order;
}

ShopOrderHandler::ShopOrderHandler(const RequestHandlerContext& context, SeatRequestStore& store)
    : m_context(context), m_store(store)
{
}

void ShopOrderHandler::Register(SeatDispatcher& dispatcher)
{
    dispatcher.SetHandler(MsgShopOrder, [this](const SeatMessage& message) {
        AcceptShopOrder(message.connectionId, message.body, message.ip);
    });
}

void ShopOrderHandler::AcceptShopOrder(qint32 /*connectionId*/, const QByteArray& body, const QString& ip)
{
    const std::optional<OrderRecord> order = ReadShopOrder(body);
    if (!order)
        return;
    // The request hangs on the seat's row, looked up when the order is written, behind the seat's own
    // registration, which may still wait for the lock. A seat whose row is gone cannot be served at its place:
    // nothing is stored.
    auto stored = std::make_shared<bool>(false);
    m_store.Store(
        QStringLiteral("order"),
        ip,
        [this, order = *order, ip, stored] {
            const qint64 seatId = SeatRowId(m_context.database, ip);
            if (seatId == 0)
                return true;
            *stored = seatId > 0 && StoreOrder(order, ip, seatId);
            return *stored;
        },
        [this, ip, stored] {
            if (!*stored)
                return;
            RefreshAfterSeatRequest(m_context, ip);
            m_context.shop.PurchaseOrdersChanged();
        });
}

bool ShopOrderHandler::StoreOrder(const OrderRecord& order, const QString& ip, qint64 seatId)
{
    Database& database = m_context.database;
    const QDateTime now = m_context.clock.Now();
    const QString orderNumber = NewOrderNumber(m_context.clock);
    // The cashier sees the order through its request, and charges it by its lines: a half-stored order
    // would be lost or charged wrong.
    Transaction transaction(database);
    if (!transaction.IsOpen() ||
        !database.Execute(QStringLiteral("INSERT INTO [call] (ip,note,[class],tim) VALUES (?,?,?,?)"),
                          {ip, CutText(order.remark, SeatTextLimit), int(CallClass::ShoppingOrder), now}))
        return false;
    const qint64 callId = database.LastInsertId();
    if (callId <= 0 ||
        !database.Execute(
            QStringLiteral("INSERT INTO ordertmp (coid,caid,mid,sty,type,orid,tim) VALUES (?,?,0,?,?,?,?)"),
            {seatId, callId, int(ShoppingRequestState::Pending), int(RequestKind::Shopping), orderNumber, now}))
        return false;
    for (const OrderLine& line : order.lines) {
        if (!AddGoodsOrderLine(line, orderNumber, now))
            return false;
    }
    return transaction.Commit();
}

bool ShopOrderHandler::AddGoodsOrderLine(const OrderLine& line, const QString& orderNumber, const QDateTime& now)
{
    return ::AddGoodsOrderLine(m_context.database, m_context.state, line.goodsId, line.quantity, orderNumber, now) !=
           GoodsLineOutcome::Failed;
}
