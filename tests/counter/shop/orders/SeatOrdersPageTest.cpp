/*
 * Drives the cashier's page for shopping orders sent from seats, using a test database and a
 * printer that writes a PDF. It checks what collecting and cancelling write to the order lines,
 * the goods stock, the request row in ordertmp and the call. The fixture builds each pending order
 * through AddOrder, then refreshes the page so that it lists the orders and loads the first one.
 * Message boxes are replaced by showMessage, which records each message and then runs onMessage to
 * act as the cashier while the box would be up. Tests read the database back through Rows, Shelf
 * and RequestState; there, request state 0 is pending, 1 is collected and 2 is cancelled.
 */
#include "counter/shop/orders/SeatOrdersPage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/printer/QtPrinterUnit.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/FindChild.h"

namespace {

// A seat's pending order N1 (A x 1 at 3.5, B x 2 at 2) that arrived with user 5 in shift 9, the
// goods on the shelf (A 10, B 5), and the page over them with user 1 and shift 2 logged in now.
class SeatOrdersPageTest : public HandlerFixture
{
protected:
    SeatOrdersPageTest()
    {
        // The logged-in user 1 and shift 2 differ from the 5 and 9 stored on the lines, so a test
        // can tell which pair a write used.
        state.currentUserId = 1;
        state.currentShiftId = 2;
        Exec("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('可乐',3.5,'瓶','6901',10,0)");
        Exec("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('雪碧',2,'瓶','6902',5,0)");
        seatId = AddSeat(SeatIp, {}, QStringLiteral("PC01"));
        // N1 is a request of type 2 with sty 0, i.e. pending; its total is 3.5×1 + 2×2 = 7.5.
        callId = AddOrder(QStringLiteral("N1"), 2, 0, {{QStringLiteral("6901"), 1}, {QStringLiteral("6902"), 2}});
        // Counting the callback's calls lets a test check that the call list is refreshed exactly
        // once per collection.
        page.SetRefreshCallList([this] { ++callListRefreshes; });
        page.RefreshPurchaseOrders();
    }

    void Exec(const char* sql, const QVariantList& parameters = {})
    {
        // ASSERT inside a void helper only returns from the helper, but the failure is still
        // recorded, with the database's last error printed.
        ASSERT_TRUE(database->Execute(QString::fromUtf8(sql), parameters)) << database->LastError().toStdString();
    }

    // A call, a request of `type` and `sty` numbered `number`, and its unpaid lines; the call's id.
    qint64 AddOrder(const QString& number, int type, int sty, const QList<QPair<QString, int>>& lines)
    {
        // Each order gets its own call row from the seat's address; collecting or cancelling is
        // expected to set its [read] flag to 1.
        Exec("INSERT INTO [call] (ip,[class]) VALUES (?,3)", {SeatIp});
        const qint64 call = database->LastInsertId();
        Exec("INSERT INTO ordertmp (coid,caid,sty,type,orid) VALUES (?,?,?,?,?)", {seatId, call, sty, type, number});
        for (const auto& [barcode, quantity] : lines) {
            // Each line copies the name, unit, price and barcode from goods at insert time, so
            // later price changes in goods cannot reach it; czr 5 and bc 9 are the user and shift
            // the order arrived with.
            Exec("INSERT INTO [order] (spm,type,dw,sl,price,orderid,sty,czr,[class],tm,bc) "
                 "SELECT nam,2,dw,?,price,?,0,5,0,tm,9 FROM goods WHERE tm=?",
                 {quantity, number, barcode});
        }
        return call;
    }

    template <typename T> T* Find(const char* name) { return FindChild<T>(page, name); }

    QStringList Shelf() { return Rows(QStringLiteral("SELECT tm,number FROM goods ORDER BY tm")); }
    QString RequestState(const QString& number)
    {
        // value(0) gives an empty string when no request has that number.
        return Rows(QStringLiteral("SELECT sty FROM ordertmp WHERE orid=?"), {number}).value(0);
    }
    void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // sendEvent delivers the key press at once to the widget, as if it had been typed while
        // the widget had focus.
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget, &event);
    }

    qint64 seatId = 0;
    qint64 callId = 0;
    int callListRefreshes = 0;
    std::function<void()> onMessage; // what the cashier does while a message box is up
    QList<QPair<QMessageBox::Icon, QString>> messages;
    // Prints into receipt.pdf and keeps what it drew, so tests can count jobs and read the texts
    // of the last job.
    QtPrinterUnit printer{folder.FilePath(QStringLiteral("receipt.pdf"))};
    // Member order matters: printer uses folder from the base fixture, and page, declared after
    // printer, messages and onMessage, is built with references to them.
    SeatOrdersPage page{*database,
                        printer,
                        CashDeskSeams{.receiptHeader =
                                          [] {
                                              ReceiptHeader header;
                                              header.cashier = QStringLiteral("小王");
                                              header.shift = QStringLiteral("2");
                                              return header;
                                          },
                                      .showMessage =
                                          [this](QMessageBox::Icon icon, const QString& text) {
                                              messages.append({icon, text});
                                              if (onMessage)
                                                  onMessage();
                                          },
                                      .showDbError =
                                          [this] {
                                              // A database error shows as a critical message
                                              // reading db, so any failed read or write also fails
                                              // the messages.isEmpty checks.
                                              messages.append({QMessageBox::Critical, "db"});
                                          }},
                        folder.Path()};
};

TEST_F(SeatOrdersPageTest, ListsThePendingOrderAndShowsItsLines)
{
    QTreeWidget& orders = page.OrderList();
    ASSERT_EQ(orders.topLevelItemCount(), 1);
    const QTreeWidgetItem* row = orders.topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("PC01"));
    EXPECT_EQ(row->text(1), QStringLiteral("N1"));
    EXPECT_EQ(row->text(2), QStringLiteral("2"));
    EXPECT_EQ(row->text(3), QStringLiteral("7.5"));
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N1"));
    EXPECT_EQ(page.LineList().topLevelItemCount(), 2);
    // 销售计算16 shows the order total, and the paid field 销售计算11 starts at that same total.
    EXPECT_EQ(Find<QLabel>("销售计算16")->text(), QStringLiteral("7.5"));
    EXPECT_EQ(Find<QLineEdit>("销售计算11")->text(), QStringLiteral("7.5"));

    Find<QLineEdit>("销售计算11")->setText(QStringLiteral("10"));
    // Paid 10 − total 7.5 = change 2.5.
    EXPECT_EQ(Find<QLabel>("销售计算13")->text(), QStringLiteral("2.5"));

    page.CopyOrderNumber();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("N1"));
    page.UpdateMenuItems();
    // The menu actions follow the current order row: the first is enabled while N1 is selected,
    // and with no row selected both it and the second are disabled.
    EXPECT_TRUE(page.Menu().actions().at(0)->isEnabled());
    orders.setCurrentItem(nullptr);
    page.UpdateMenuItems();
    EXPECT_FALSE(page.Menu().actions().at(0)->isEnabled());
    EXPECT_FALSE(page.Menu().actions().at(1)->isEnabled());
}

TEST_F(SeatOrdersPageTest, CollectingPaysEveryLineAndClosesTheOrder)
{
    // The text of this field ends up in each paid line's [not] column.
    Find<QLineEdit>("销售计算9")->setText(QStringLiteral("r2"));
    Find<QPushButton>("客户购买1")->click();

    EXPECT_TRUE(messages.isEmpty());
    // Both lines become paid (sty 1) with their quantities, and czr and bc keep 5 and 9 rather
    // than taking the logged-in 1 and 2.
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sl,sty,[not],czr,bc FROM [order] ORDER BY tm")),
              QStringList({QStringLiteral("6901|1|1|r2|5|9"), QStringLiteral("6902|2|1|r2|5|9")}));
    // Stock drops by each line's quantity: 10−1=9 and 5−2=3.
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|9"), QStringLiteral("6902|3")}));
    EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("1"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [read] FROM [call] WHERE ID=?"), {callId}).value(0), QStringLiteral("1"));
    EXPECT_EQ(page.OrderList().topLevelItemCount(), 0);
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QString());
    EXPECT_EQ(Find<QLabel>("销售计算16")->text(), QStringLiteral("0"));
    // The call list is refreshed once, after the order is closed.
    EXPECT_EQ(callListRefreshes, 1);
    // The receipt counts from the bottom: B is item 1.
    ASSERT_EQ(printer.JobsPrinted(), 1);
    QStringList texts;
    for (const PrintedItem& item : printer.LastJob())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("1 雪碧 6902")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 可乐 6901")));
    EXPECT_TRUE(texts.contains(QStringLiteral("商品价格总计:7.5元\r\n实付:7.5元,找回:0元")));
}

TEST_F(SeatOrdersPageTest, AFailedLineChangesNeitherStockNorLineAndKeepsTheOrder)
{
    // Only B's line update fails, which shows that each line is paid together with its own stock
    // change.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON [order] WHEN NEW.tm='6902' BEGIN SELECT RAISE(ABORT,'no'); END");
    Find<QCheckBox>("选择购物小票")->setChecked(false);
    // A second click while the message box is up does not start another collection.
    onMessage = [this] { Find<QPushButton>("客户购买1")->click(); };
    Find<QPushButton>("客户购买1")->click();

    // There is only one message: the nested click started no second collection, and the failure
    // was reported once.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("请注意!有1项商品收款失败!"));
    // A's stock and line were taken while B's were both kept; the request stays pending, so the
    // failed line can be collected again, and it is the only line still shown.
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|9"), QStringLiteral("6902|5")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sty FROM [order] ORDER BY tm")),
              QStringList({QStringLiteral("6901|1"), QStringLiteral("6902|0")}));
    EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0"));
    EXPECT_EQ(page.LineList().topLevelItemCount(), 1);
    // With the receipt box unchecked nothing prints, and no receipt goes out for a collection that
    // failed.
    EXPECT_EQ(printer.JobsPrinted(), 0);
}

TEST_F(SeatOrdersPageTest, CancelClosesTheOrderAndLeavesLinesAndStock)
{
    // Cancelling writes only the request state (2) and the call's read flag; the lines stay unpaid
    // and the stock is untouched.
    Find<QPushButton>("客户取消1")->click();
    EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("2"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT [read] FROM [call] WHERE ID=?"), {callId}).value(0), QStringLiteral("1"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT sty,sl FROM [order] ORDER BY tm")),
              QStringList({QStringLiteral("0|1"), QStringLiteral("0|2")}));
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|10"), QStringLiteral("6902|5")}));
    EXPECT_EQ(page.OrderList().topLevelItemCount(), 0);
}

TEST_F(SeatOrdersPageTest, TypedNumbersReachOnlyTheShoppingOrderOfThatNumber)
{
    // S1 is a pending request of another type and has no lines; this page must never collect or
    // cancel it.
    AddOrder(QStringLiteral("S1"), 1, 0, {}); // a song request
    // One text tries to break out of a quoted SQL string, and the other is a real number of the
    // wrong type; neither may let either button touch N1, S1 or anything else.
    const QString typed[] = {QStringLiteral("x' or '1'='1"), QStringLiteral("S1")};
    for (const QString& number : typed) {
        for (const char* button : {"客户购买1", "客户取消1"}) {
            // Each round starts from a fresh listing in which N1 is loaded, so acting on N1 by
            // mistake would show.
            page.RefreshPurchaseOrders();
            Find<QLineEdit>("购买商品单号")->setText(number);
            Find<QPushButton>("购买查找单号")->click();
            Find<QPushButton>(button)->click();
            EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0")) << number.toStdString() << button;
            EXPECT_EQ(RequestState(QStringLiteral("S1")), QStringLiteral("0")) << number.toStdString() << button;
        }
    }
    // Across all four rounds no call was marked read and no stock moved.
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM [call] WHERE [read]=1")).value(0), QStringLiteral("0"));
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|10"), QStringLiteral("6902|5")}));
}

// An order closed before, typed at the desk, is closed again as the button says: lines, shelf and request
// always tell the same story.
TEST_F(SeatOrdersPageTest, ATypedClosedOrderTakesTheStateOfItsCollectionOrCancellation)
{
    const struct
    {
        int before;
        const char* button;
        const char* after;
        const char* lineState;
        const char* shelf;
    } cases[] = {
        {2, "客户购买1", "1", "1", "6901|7"}, // cancelled, then paid by its number
        {1, "客户取消1", "2", "0", "6901|10"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.button);
        // Each round deletes T1's rows, resets A's stock to 10 and then adds T1 again with 3 of A,
        // in the closed state given by before.
        Exec("DELETE FROM [order] WHERE orderid='T1'");
        Exec("DELETE FROM ordertmp WHERE orid='T1'");
        Exec("UPDATE goods SET number=10 WHERE tm='6901'");
        const qint64 call = AddOrder(QStringLiteral("T1"), 2, each.before, {{QStringLiteral("6901"), 3}});
        page.RefreshPurchaseOrders();
        Find<QLineEdit>("购买商品单号")->setText(QStringLiteral("T1"));
        Find<QPushButton>("购买查找单号")->click();
        // The lookup must load the line of a closed order, which the pending list would not show.
        ASSERT_EQ(page.LineList().topLevelItemCount(), 1);
        Find<QPushButton>(each.button)->click();

        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(Rows(QStringLiteral("SELECT sty FROM [order] WHERE orderid='T1'")).value(0), each.lineState);
        // Shelf() is sorted by barcode, so value(0) is A: collecting takes 10−3=7, and cancelling
        // leaves 10.
        EXPECT_EQ(Shelf().value(0), each.shelf);
        EXPECT_EQ(RequestState(QStringLiteral("T1")), each.after);
        EXPECT_EQ(Rows(QStringLiteral("SELECT [read] FROM [call] WHERE ID=?"), {call}).value(0), QStringLiteral("1"));
        // Acting on T1 must not close N1, which stays pending in the list.
        EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0"));
    }
}

// The request's state is written with the lines: when it cannot be, the lines stay unpaid and on the shelf.
TEST_F(SeatOrdersPageTest, AFailedStateWriteKeepsTheLinesUnpaidAndTheShelfAsItWas)
{
    // Every update of ordertmp aborts, so the request's state can never be written.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON ordertmp BEGIN SELECT RAISE(ABORT,'no'); END");
    Find<QCheckBox>("选择购物小票")->setChecked(false);
    Find<QPushButton>("客户购买1")->click();

    ASSERT_EQ(messages.size(), 1);
    // Both lines count as failed, because each line's payment and stock change are undone together
    // with the failed state write.
    EXPECT_EQ(messages[0].second, QStringLiteral("请注意!有2项商品收款失败!"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sty FROM [order] ORDER BY tm")),
              QStringList({QStringLiteral("6901|0"), QStringLiteral("6902|0")}));
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|10"), QStringLiteral("6902|5")}));
    EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0"));
    // The call stays unread, and the order stays listed with both of its lines.
    EXPECT_EQ(Rows(QStringLiteral("SELECT [read] FROM [call] WHERE ID=?"), {callId}).value(0), QStringLiteral("0"));
    EXPECT_EQ(page.LineList().topLevelItemCount(), 2);
    EXPECT_EQ(page.OrderList().topLevelItemCount(), 1);
}

TEST_F(SeatOrdersPageTest, ATypedNumberIsLoadedBeforeItsOrderIsCollectedOrCancelled)
{
    for (const char* button : {"客户购买1", "客户取消1"}) {
        SCOPED_TRACE(button);
        // Reopens every request, so each round starts with N1 pending.
        Exec("UPDATE ordertmp SET sty=0");
        AddOrder(QStringLiteral("N2"), 2, 0, {{QStringLiteral("6902"), 4}});
        page.RefreshPurchaseOrders();
        // The refresh keeps the first order N1 loaded; N2 is only typed here, not looked up.
        ASSERT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N1"));
        Find<QLineEdit>("购买商品单号")->setText(QStringLiteral("N2"));

        // The first click loads N2 in place of acting: its single line with quantity 4.
        Find<QPushButton>(button)->click();
        // Only shown: nothing is written while N1's lines were on the screen.
        EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0"));
        EXPECT_EQ(RequestState(QStringLiteral("N2")), QStringLiteral("0"));
        EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|10"), QStringLiteral("6902|5")}));
        ASSERT_EQ(page.LineList().topLevelItemCount(), 1);
        EXPECT_EQ(page.LineList().topLevelItem(0)->text(3), QStringLiteral("4"));

        // Only the second click collects or cancels N2, while N1's two lines stay unpaid.
        Find<QPushButton>(button)->click();
        EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0"));
        EXPECT_NE(RequestState(QStringLiteral("N2")), QStringLiteral("0"));
        EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM [order] WHERE orderid='N1' AND sty=0")).value(0),
                  QStringLiteral("2"));
        // Undoes N2 and restores B's stock, which collecting had taken to 5−4=1, for the next
        // round.
        Exec("DELETE FROM [order] WHERE orderid='N2'");
        Exec("DELETE FROM ordertmp WHERE orid='N2'");
        Exec("UPDATE goods SET number=5 WHERE tm='6902'");
    }
    // The receipt of the collection named N2 over N2's goods.
    ASSERT_EQ(printer.JobsPrinted(), 1);
    QStringList texts;
    for (const PrintedItem& item : printer.LastJob())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("1 雪碧 6902")));
    EXPECT_FALSE(texts.contains(QStringLiteral("2 可乐 6901")));
    EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("N2")));
}

TEST_F(SeatOrdersPageTest, ASeatOrderArrivingLeavesTheCashiersWorkingLinesAlone)
{
    QTreeWidget& lines = page.LineList();
    // Selects B's line and lowers its working quantity from 2 to 1.
    lines.setCurrentItem(lines.findItems(QStringLiteral("6902"), Qt::MatchExactly, 0).value(0));
    Press(&lines, Qt::Key_Minus);
    Find<QLineEdit>("销售计算11")->setText(QStringLiteral("10"));

    AddOrder(QStringLiteral("N2"), 2, 0, {{QStringLiteral("6902"), 4}});
    // A new order arrives while the cashier is still working on N1.
    page.RefreshPurchaseOrders();

    EXPECT_EQ(page.OrderList().topLevelItemCount(), 2);
    ASSERT_NE(page.OrderList().currentItem(), nullptr);
    EXPECT_EQ(page.OrderList().currentItem()->text(1), QStringLiteral("N1"));
    EXPECT_EQ(lines.findItems(QStringLiteral("6902"), Qt::MatchExactly, 0).value(0)->text(3), QStringLiteral("1"));
    EXPECT_EQ(Find<QLineEdit>("销售计算11")->text(), QStringLiteral("10"));
    // The total 3.5 + 2×1 = 5.5 still uses the lowered quantity, so paid 10 leaves 4.5.
    EXPECT_EQ(Find<QLabel>("销售计算13")->text(), QStringLiteral("4.5"));

    // A number typed but not yet looked up stays too.
    Find<QLineEdit>("购买商品单号")->setText(QStringLiteral("N2"));
    page.RefreshPurchaseOrders();
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N2"));
    // Back to N1, the loaded order, so the collection below acts on it.
    Find<QLineEdit>("购买商品单号")->setText(QStringLiteral("N1"));

    Find<QCheckBox>("选择购物小票")->setChecked(false);
    Find<QPushButton>("客户购买1")->click();
    // The lines are written with their working quantities, so B is paid as 1 rather than the
    // ordered 2, and B's stock drops to 4.
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sl,sty FROM [order] WHERE orderid='N1' ORDER BY tm")),
              QStringList({QStringLiteral("6901|1|1"), QStringLiteral("6902|1|1")}));
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|9"), QStringLiteral("6902|4")}));
    // Once N1 is closed, the refresh shows the order left.
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N2"));
    EXPECT_EQ(lines.topLevelItemCount(), 1);
}

TEST_F(SeatOrdersPageTest, PaymentIsComparedWithTolerance)
{
    const struct
    {
        double shortBy;
        bool refused;
    } cases[] = {{0.0000002, true}, {0.00000005, false}};
    for (const auto& c : cases) {
        messages.clear();
        page.RefreshPurchaseOrders();
        // 17 significant digits keep the shortfall in the typed text, e.g. 7.4999998.
        Find<QLineEdit>("销售计算11")->setText(QString::number(7.5 - c.shortBy, 'g', 17));
        Find<QCheckBox>("选择购物小票")->setChecked(false);
        Find<QPushButton>("客户购买1")->click();
        EXPECT_EQ(!messages.isEmpty() && messages[0].second == QStringLiteral("收款金额不够!"), c.refused);
        EXPECT_EQ(RequestState(QStringLiteral("N1")), c.refused ? QStringLiteral("0") : QStringLiteral("1"));
        // The number field is enabled again whether the payment was refused or accepted.
        EXPECT_TRUE(Find<QLineEdit>("购买商品单号")->isEnabled());
    }
}

TEST_F(SeatOrdersPageTest, KeysChangeWorkingQuantitiesAgainstTheShelf)
{
    QTreeWidget& lines = page.LineList();
    // Price 9 in goods must not reach the line, and stock 2 equals the line's quantity, so adding
    // one more is refused.
    Exec("UPDATE goods SET price=9, number=2 WHERE tm='6902'");
    lines.setCurrentItem(lines.findItems(QStringLiteral("6902"), Qt::MatchExactly, 0).value(0));
    // Keypad plus would raise 2 to 3, over the 2 in stock; the message quotes the stock and its
    // unit.
    Press(&lines, Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].second, QStringLiteral("库存只有: 2 瓶了,库存不足,添加失败!"));
    Exec("UPDATE goods SET number=5 WHERE tm='6902'");
    // With stock at 5, Right also adds one: 3.
    Press(&lines, Qt::Key_Right);
    // The line keeps the price it was ordered at.
    EXPECT_EQ(lines.currentItem()->text(3), QStringLiteral("3"));
    EXPECT_EQ(lines.currentItem()->text(2), QStringLiteral("2"));
    // 3.5 + 3×2 = 9.5.
    EXPECT_EQ(Find<QLabel>("销售计算16")->text(), QStringLiteral("9.5"));
    Press(&lines, Qt::Key_Minus);
    // Minus and Left each take one away: 3 becomes 1.
    Press(&lines, Qt::Key_Left);
    EXPECT_EQ(lines.currentItem()->text(3), QStringLiteral("1"));
    // Delete drops B's line from the working list only, leaving a total of 3.5.
    Press(&lines, Qt::Key_Delete);
    EXPECT_EQ(lines.topLevelItemCount(), 1);
    EXPECT_EQ(Find<QLabel>("销售计算16")->text(), QStringLiteral("3.5"));

    // Collecting what is left closes the order; the removed line stays unpaid.
    Find<QCheckBox>("选择购物小票")->setChecked(false);
    Find<QPushButton>("客户购买1")->click();
    EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("1"));
    // B's row is untouched by the collection: sty 0 and its ordered quantity 2.
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sty,sl FROM [order] ORDER BY tm")),
              QStringList({QStringLiteral("6901|1|1"), QStringLiteral("6902|0|2")}));
}

TEST_F(SeatOrdersPageTest, CallSelectsItsOrderOnlyWhileItIsPending)
{
    const qint64 second = AddOrder(QStringLiteral("N2"), 2, 0, {{QStringLiteral("6902"), 4}});
    page.RefreshPurchaseOrders();
    // Selecting by call id loads that call's order and fills the goods fields from its first line.
    page.SelectOrderOfCall(callId);
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N1"));
    EXPECT_EQ(Find<QLineEdit>("购买商品条码")->text(), page.LineList().topLevelItem(0)->text(0));
    page.SelectOrderOfCall(second);
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N2"));
    EXPECT_EQ(Find<QLineEdit>("购买商品名称")->text(), QStringLiteral("雪碧"));

    // Closing N1 in the database and refreshing takes it off the list; after that, selecting its
    // call or an unknown id changes nothing.
    Exec("UPDATE ordertmp SET sty=2 WHERE orid='N1'");
    page.RefreshPurchaseOrders();
    page.SelectOrderOfCall(callId);
    page.SelectOrderOfCall(999);
    EXPECT_EQ(Find<QLineEdit>("购买商品单号")->text(), QStringLiteral("N2"));
}

TEST_F(SeatOrdersPageTest, PrintOrderReceiptPrintsTheShownOrderAndChangesNothing)
{
    // Prints the loaded order N1 as an order receipt: it has no cashier row, so the date comes
    // first, and the total line comes last without paid or change.
    page.PrintOrderReceipt();
    ASSERT_EQ(printer.JobsPrinted(), 1);
    EXPECT_EQ(printer.LastJob().front().text, QStringLiteral("日  期:"));
    EXPECT_EQ(printer.LastJob().back().text, QStringLiteral("商品价格总计:7.5元"));
    EXPECT_EQ(RequestState(QStringLiteral("N1")), QStringLiteral("0"));
}

} // namespace
