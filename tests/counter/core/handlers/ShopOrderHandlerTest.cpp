/*
 * Drives ShopOrderHandler through a SeatDispatcher over a database holding one seat, a goods class
 * and three goods. It checks the rows a shop order leaves in call, ordertmp and order. A body is a
 * GBK remark ended by a zero byte, a line count, then goods id and quantity pairs. ReadShopOrder
 * parses it, and AcceptShopOrder stores every row in one transaction before asking the services to
 * refresh. Bodies that cannot be parsed, and any failing insert, leave no row behind.
 */
#include "counter/core/handlers/ShopOrderHandler.h"

#include <QRegularExpression>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "platform/database/Database.h"
#include "tests/counter/support/HandlerFixture.h"

namespace {

// The count is written as given, apart from the pairs, so a body can claim more or fewer lines
// than it holds. The hand-written hex bodies below lay each int32 out low byte first.
QByteArray OrderBody(const QString& remark, qint32 count, const std::vector<std::pair<qint32, qint32>>& lines)
{
    QByteArray body = Gbk::Encode(remark) + QByteArray(1, '\0') + Int32Body(count);
    for (const auto& [goodsId, quantity] : lines)
        body += Int32Body(goodsId) + Int32Body(quantity);
    return body;
}

class ShopOrderHandlerTest : public HandlerFixture
{
protected:
    void SetUp() override
    {
        handler.Register(dispatcher);
        seatId = AddSeat(SeatIp);
        drinks = AddGoodsClass(QStringLiteral("饮料"));
        cola = static_cast<qint32>(AddGoods(QStringLiteral("可乐"), 3.5, 10, 0, static_cast<int>(drinks)));
        noodles = static_cast<qint32>(AddGoods(QStringLiteral("泡面"), 5, 0, 2, static_cast<int>(drinks)));
        prize = static_cast<qint32>(AddGoods(QStringLiteral("玩偶"), 20, 3, 1));
        // The user and shift ids reappear in every order line, as czr 4 and bc 17.
        state.currentUserId = 4;
        state.currentShiftId = 17;
    }

    void Send(const QByteArray& body) { dispatcher.OnSeatMessage(SeatConnection, MsgShopOrder, body); }

    qint64 StoredRows()
    {
        // Zero only when none of the three tables gained a row.
        return Count(QStringLiteral("[call]")) + Count(QStringLiteral("ordertmp")) + Count(QStringLiteral("[order]"));
    }

    ShopOrderHandler handler{context, store};
    SeatDispatcher dispatcher{seats};
    qint64 seatId = 0;
    qint64 drinks = 0;
    qint32 cola = 0;
    qint32 noodles = 0;
    qint32 prize = 0;
};

TEST_F(ShopOrderHandlerTest, OrderStoredWithItsLines)
{
    // Four lines are claimed: cola, the prize item, noodles and the unknown goods 999.
    Send(OrderBody(QStringLiteral("加冰"), 4, {{cola, 2}, {prize, 1}, {noodles, 1}, {999, 1}}));
    // A stored shop order sends nothing back to the seat.
    EXPECT_TRUE(seats.sent.empty());
    const QStringList call = Rows(QStringLiteral("SELECT ID,ip,[class],note,[read],tim FROM [call]"));
    ASSERT_EQ(call.size(), 1);
    // section(u'|', 1) drops the generated ID; the ID is matched separately through ordertmp.caid.
    EXPECT_EQ(call[0].section(u'|', 1), QStringLiteral("192.168.1.23|3|加冰|0|2026-12-12 14:00:00"));
    const QStringList request = Rows(QStringLiteral("SELECT coid,caid,mid,sty,type,orid,tim FROM ordertmp"));
    ASSERT_EQ(request.size(), 1);
    // Field 5 of the ordertmp row is the generated order number, reused to match the order lines.
    const QString orderNumber = request[0].section(u'|', 5, 5);
    EXPECT_EQ(
        request[0],
        QStringLiteral("%1|%2|0|0|2|%3|2026-12-12 14:00:00").arg(seatId).arg(call[0].section(u'|', 0, 0), orderNumber));
    // Numbers never repeat within the process: other tests' numbers may have moved them past this clock.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^20\\d{14,15}$")).match(orderNumber).hasMatch())
        << orderNumber.toStdString();
    // The prize-only item and the unknown one are left out; the shelf is not checked.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT spm,type,dw,sl,price,orderid,sty,[not],czr,[class],tm,bc,tim FROM [order] "
                            "ORDER BY id")),
        QStringList(
            {QStringLiteral("可乐|2|瓶|2|3.5|%1|0||4|%2|69可乐|17|2026-12-12 14:00:00").arg(orderNumber).arg(drinks),
             QStringLiteral("泡面|2|瓶|1|5|%1|0||4|%2|69泡面|17|2026-12-12 14:00:00").arg(orderNumber).arg(drinks)}));
    // Without a chat seat, an order refreshes exactly these two views, in this order.
    EXPECT_EQ(services.calls, QStringList({"RefreshCallList", "RefreshPurchaseOrders"}));
}

TEST_F(ShopOrderHandlerTest, OrderWithoutLinesAndSkippedLines)
{
    // Making this seat the chat seat adds RefreshChatHistory to each order: 3 orders times 3
    // refreshes gives the 9 calls.
    state.chatSeat = {SeatIp, QStringLiteral("23"), SeatConnection};
    Send(OrderBody(QString(), 0, {}));
    // A negative count reads as no lines, so the trailing pair is ignored, yet the call and
    // ordertmp rows are still stored.
    Send(OrderBody(QStringLiteral("x"), -3, {{cola, 1}}));
    // Quantities 0 and -2 and goods id 0 are all skipped, leaving an order with no lines.
    Send(OrderBody(QStringLiteral("y"), 3, {{cola, 0}, {cola, -2}, {0, 1}}));
    EXPECT_EQ(Count(QStringLiteral("[call]")), 3);
    EXPECT_EQ(Count(QStringLiteral("ordertmp")), 3);
    EXPECT_EQ(Count(QStringLiteral("[order]")), 0);
    EXPECT_EQ(services.calls.first(), QStringLiteral("RefreshChatHistory"));
    EXPECT_EQ(services.calls.size(), 9);
}

TEST_F(ShopOrderHandlerTest, MalformedBodiesStoreNothing)
{
    const QByteArray whole = OrderBody(QStringLiteral("abc"), 2, {{cola, 1}, {noodles, 1}});
    // Claims more lines than it holds, or is cut inside any value.
    Send(OrderBody(QStringLiteral("abc"), 3, {{cola, 1}, {noodles, 1}}));
    // A count of 0x7FFFFFFF with one pair is cut short and refused, not read as far as the bytes
    // go.
    Send(OrderBody(QStringLiteral("abc"), 0x7FFFFFFF, {{cola, 1}}));
    // Every prefix of a valid body, the empty one included, is refused.
    for (qsizetype size = 0; size < whole.size(); ++size)
        Send(whole.first(size));
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_TRUE(services.calls.isEmpty());

    // Remark "abc" with goods 5 × 2 written out byte by byte, and a whole order with bytes after its last pair.
    Send(QByteArray::fromHex("61626300"
                             "01000000"
                             "05000000"
                             "02000000"));
    // Bytes after the last declared pair are ignored, so this body is stored like whole.
    Send(whole + "trailing");
    EXPECT_EQ(Count(QStringLiteral("[call]")), 2);
    EXPECT_EQ(Count(QStringLiteral("[order]")), 2);
}

TEST_F(ShopOrderHandlerTest, UnregisteredSeatStoresNothing)
{
    seats.open[8] = {QStringLiteral("192.168.1.24"), 1};
    // Connection 8 has an address but no seat row, so the order is dropped before any write.
    dispatcher.OnSeatMessage(8, MsgShopOrder, OrderBody(QStringLiteral("abc"), 1, {{cola, 1}}));
    EXPECT_EQ(StoredRows(), 0);
}

TEST_F(ShopOrderHandlerTest, AFailingStepRollsTheWholeOrderBack)
{
    // A trigger stands in for a full disk or a broken file at the last line.
    ASSERT_TRUE(database->ExecuteScript(QStringLiteral("CREATE TRIGGER refuse_noodles BEFORE INSERT ON [order] WHEN "
                                                       "NEW.spm='泡面' BEGIN SELECT RAISE(ABORT,'x'); END;")));
    // Called directly, without the dispatcher. The noodles line fails after the call, ordertmp and
    // cola rows went in, and all of them are rolled back with no refresh.
    handler.AcceptShopOrder(SeatConnection, OrderBody(QStringLiteral("abc"), 2, {{cola, 1}, {noodles, 1}}), SeatIp);
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_TRUE(services.calls.isEmpty());
    handler.AcceptShopOrder(SeatConnection, OrderBody(QStringLiteral("abc"), 1, {{cola, 1}}), SeatIp);
    // One call, one ordertmp and one order line: 3 rows, so the trigger left the handler usable.
    EXPECT_EQ(StoredRows(), 3);
}

TEST(ReadShopOrderTest, Forms)
{
    // The shortest valid body: an empty remark and a count of 0.
    EXPECT_EQ(ReadShopOrder(QByteArray::fromHex("00"
                                                "00000000")),
              (OrderRecord{QString(), {}}));
    EXPECT_EQ(ReadShopOrder(QByteArray::fromHex("61626300"
                                                "01000000"
                                                "05000000"
                                                "02000000")),
              (OrderRecord{QStringLiteral("abc"), {{5, 2}}}));
    // A count of -1 yields no lines, and the pair after it is ignored.
    EXPECT_EQ(ReadShopOrder(QByteArray::fromHex("00"
                                                "FFFFFFFF"
                                                "05000000")),
              (OrderRecord{QString(), {}}));
    // The first zero ends an empty remark, leaving three bytes for the four-byte count, so the
    // body is refused.
    EXPECT_EQ(ReadShopOrder(QByteArray(4, '\0')), std::nullopt); // the empty body of the wire
    // Without a zero byte the remark never ends.
    EXPECT_EQ(ReadShopOrder(QByteArray("abc")), std::nullopt);
    // The count claims two pairs, but the second pair's goods id has only two bytes.
    EXPECT_EQ(ReadShopOrder(QByteArray::fromHex("00"
                                                "02000000"
                                                "05000000"
                                                "02000000"
                                                "0600")),
              std::nullopt);
}

} // namespace
