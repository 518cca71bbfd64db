#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/protocol/SeatRecords.h"
#include "counter/core/handlers/RequestHandler.h"

class SeatDispatcher;
class SeatRequestStore;

// The body of a MsgShopOrder read strictly: the remark, the count and exactly `count` pairs. Nothing for a
// body that is cut inside a value or claims more pairs than it holds; a negative count gives no lines.
// Bytes after the last pair are ignored.
std::optional<OrderRecord> ReadShopOrder(const QByteArray& body);

// AcceptShopOrder: a seat's order from its shop page, stored for the cashier as a call of class 3, a pending
// shopping request and one unpaid line per item, all in one transaction or not at all. The seat gets no
// answer. Window thread only.
class ShopOrderHandler final
{
public:
    ShopOrderHandler(const RequestHandlerContext& context, SeatRequestStore& store);

    // Takes MsgShopOrder.
    void Register(SeatDispatcher& dispatcher);

    // Stores the order of `body` and, once it is committed, refreshes the chat history (when the chat is with
    // this seat), the call list and the purchase orders. Nothing is stored for a malformed body or a seat
    // without its row of `computer`. Lines with a quantity below 1 and items that are unknown or not for sale
    // are left out; the order keeps its other lines. An order that failed is logged as lost.
    void AcceptShopOrder(qint32 connectionId, const QByteArray& body, const QString& ip);

private:
    bool StoreOrder(const OrderRecord& order, const QString& ip, qint64 seatId);
    // AddGoodsOrderLine: one unpaid goods line of the current user and shift; true also when the item is
    // left out, false only when the database failed.
    bool AddGoodsOrderLine(const OrderLine& line, const QString& orderNumber, const QDateTime& now);

    RequestHandlerContext m_context;
    SeatRequestStore& m_store;
};
