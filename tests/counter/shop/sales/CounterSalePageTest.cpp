/*
 * Exercises CounterSalePage, the checkout screen, through its widgets: scanning barcodes into the
 * cart, changing lines with keys, paying, cancelling and the receipt switch. The fixture seeds two
 * goods for sale and a prize-only item, and logs in user 3 on shift 4. It builds the page with
 * seams that record message texts instead of showing boxes, and onMessage lets a test act while
 * such a message is up. Checkout results are read from the order table, the goods stock and the
 * printer unit's last receipt, and widgets are found by object name.
 */
#include "counter/shop/sales/CounterSalePage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include "counter/shop/goods/GoodsSearchBox.h"
#include "platform/printer/QtPrinterUnit.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/FindChild.h"

namespace {

// Goods A (6901, 3.5, shelf 10) and B (6902, 2, shelf 5) for sale, a prize-only cup (6909, shelf 1), and
// the page with user 3 in shift 4 logged in.
class CounterSalePageTest : public HandlerFixture
{
protected:
    CounterSalePageTest()
    {
        state.currentUserId = 3;
        state.currentShiftId = 4;
        Exec("INSERT INTO goods (nam,price,dw,tm,number,sxe,[class]) VALUES ('可乐',3.5,'瓶','6901',10,0,7)");
        Exec("INSERT INTO goods (nam,price,dw,tm,number,sxe,[class]) VALUES ('雪碧',2,'瓶','6902',5,0,7)");
        Exec("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('奖杯',30,'个','6909',1,1)");
        // The goods list is filled here so that its rows exist before any test reads or activates
        // them.
        page.GoodsSearch().SearchGoods();
    }

    void Exec(const char* sql)
    {
        ASSERT_TRUE(database->Execute(QString::fromUtf8(sql))) << database->LastError().toStdString();
    }

    template <typename T> T* Find(const char* name) { return FindChild<T>(page, name); }

    // A scanner types the digits into the barcode edit and ends with Enter.
    void Scan(const QString& barcode)
    {
        auto* edit = Find<QLineEdit>("销售商品条码");
        QTest::keyClicks(edit, barcode);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // sendEvent delivers the key to the cart synchronously, so the cart needs no focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&page.Cart(), &event);
    }
    // Each row reads barcode|price|quantity from columns 0, 2 and 3, top item first.
    QStringList CartRows()
    {
        QStringList rows;
        for (int row = 0; row < page.Cart().topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = page.Cart().topLevelItem(row);
            rows << QStringLiteral("%1|%2|%3").arg(item->text(0), item->text(2), item->text(3));
        }
        return rows;
    }
    // Totals are labels on the page, while the paid and note fields are line edits, so both are
    // tried.
    QString Text(const char* name)
    {
        if (auto* label = page.findChild<QLabel*>(QString::fromUtf8(name)))
            return label->text();
        return Find<QLineEdit>(name)->text();
    }
    // Gives barcode|stock for every goods row, ordered by barcode.
    QStringList Shelf() { return Rows(QStringLiteral("SELECT tm,number FROM goods ORDER BY tm")); }

    QList<QString> messages;
    std::function<void()> onMessage; // what the cashier does while a message box is up
    QtPrinterUnit printer{folder.FilePath(QStringLiteral("receipt.pdf"))};
    // Declared after messages, onMessage and printer, so those exist when the page is built and
    // its seams capture this.
    CounterSalePage page{*database,
                         printer,
                         clock,
                         state,
                         settings,
                         CashDeskSeams{.receiptHeader = [] { return ReceiptHeader{}; },
                                       .showMessage =
                                           [this](QMessageBox::Icon, const QString& text) {
                                               messages.append(text);
                                               if (onMessage)
                                                   onMessage();
                                           },
                                       .showDbError = [this] { messages.append(QStringLiteral("db")); }},
                         folder.Path()};
};

TEST_F(CounterSalePageTest, CheckoutWritesPaidLinesUnderOneOrderNumber)
{
    Scan(QStringLiteral("6901"));
    // A second scan of the same barcode adds a unit. The edit still holds the last barcode
    // selected, so typing replaces it.
    Scan(QStringLiteral("6901"));
    Find<QLineEdit>("销售商品条码")->setText(QStringLiteral("6902"));
    Find<QPushButton>("销售购物车")->click();
    // The newest line is on top: 6902 × 1 above 6901 × 2. The total is 2 × 3.5 + 2 = 9, and the
    // change is 10 − 9 = 1.
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6902|2|1"), QStringLiteral("6901|3.5|2")}));
    EXPECT_EQ(Text("销售计算2"), QStringLiteral("9"));
    Find<QLineEdit>("销售计算4")->setText(QStringLiteral("10"));
    EXPECT_EQ(Text("销售计算6"), QStringLiteral("1"));
    Find<QLineEdit>("销售计算8")->setText(QStringLiteral("r1"));

    Find<QPushButton>("销售购买")->click();

    EXPECT_TRUE(messages.isEmpty());
    const QStringList lines =
        Rows(QStringLiteral("SELECT type,sty,tm,sl,price,[not],czr,bc,[class],orderid FROM [order] ORDER BY tm"));
    ASSERT_EQ(lines.size(), 2);
    // Columns: type 2, paid 1, barcode, quantity, price, the note r1, user 3, shift 4, class 7,
    // then the order number.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2|1|6901|2|3.5|r1|3|4|7|"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2|1|6902|1|2|r1|3|4|7|"))) << lines[1].toStdString();
    const QString number = lines[0].section(QLatin1Char('|'), 9);
    EXPECT_EQ(number, lines[1].section(QLatin1Char('|'), 9));
    // Both lines share one order number, a fixed 14-digit prefix followed by two or three digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^20261212140000\\d{2,3}$")).match(number).hasMatch());
    // Stock drops by what was sold: 10 − 2 = 8 and 5 − 1 = 4; the prize-only cup is untouched.
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|8"), QStringLiteral("6902|4"), QStringLiteral("6909|1")}));
    EXPECT_EQ(page.Cart().topLevelItemCount(), 0);
    EXPECT_EQ(Text("销售计算2"), QStringLiteral("0"));
    EXPECT_EQ(Text("销售计算6"), QStringLiteral("0"));
    EXPECT_EQ(Text("销售计算4"), QString());
    EXPECT_EQ(Text("销售计算8"), QString());
    // The goods list shows the new shelf.
    const QTreeWidgetItem* listed =
        page.GoodsSearch().GoodsList().findItems(QStringLiteral("6901"), Qt::MatchExactly, 2).value(0);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->text(6), QStringLiteral("8"));
    ASSERT_EQ(printer.JobsPrinted(), 1);
    // The receipt ends with the total, the paid amount and the change, joined by CRLF.
    EXPECT_EQ(printer.LastJob().back().text, QStringLiteral("商品价格总计:9元\r\n实付:10元,找回:1元"));
}

TEST_F(CounterSalePageTest, AFailedLineStaysInTheCartWithItsStockUntouched)
{
    Exec("INSERT INTO goods (nam,price,dw,tm,number,sxe) VALUES ('矿泉水',1,'瓶','6903',5,0)");
    // The trigger makes every insert of a 6902 order line fail, so exactly one line of the
    // checkout fails.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON [order] WHEN NEW.tm='6902' BEGIN SELECT RAISE(ABORT,'no'); END");
    for (const char* barcode : {"6901", "6902", "6903"})
        Scan(QString::fromUtf8(barcode));
    // The cart lists 6903, 6902, 6901 from the top: 6901 is item 1, the failing 6902 item 2. A second
    // click while the message box is up does not start another checkout.
    onMessage = [this] { Find<QPushButton>("销售购买")->click(); };
    Find<QPushButton>("销售购买")->click();

    // One message only: the click made while it is up does not start a second checkout.
    EXPECT_EQ(messages, QList<QString>({QStringLiteral("请注意!有1项商品收款失败!")}));
    // Only the failed line stays in the cart and the total shows its 2. The sold lines' stock
    // drops by one, while 6902 keeps 5.
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6902|2|1")}));
    EXPECT_EQ(Text("销售计算2"), QStringLiteral("2"));
    EXPECT_EQ(
        Shelf(),
        QStringList(
            {QStringLiteral("6901|9"), QStringLiteral("6902|5"), QStringLiteral("6903|4"), QStringLiteral("6909|1")}));
    QStringList items;
    for (const PrintedItem& item : printer.LastJob()) {
        if (item.x == 0 && item.text.contains(QStringLiteral(" 69")))
            items << item.text.section(QLatin1Char(' '), 0, 0);
    }
    EXPECT_EQ(items, QStringList({QStringLiteral("1"), QStringLiteral("3")}));
}

TEST_F(CounterSalePageTest, EveryScanReplacesTheLastAndEnterAloneAddsAnotherUnit)
{
    Scan(QStringLiteral("6901"));
    Scan(QStringLiteral("6902"));
    Scan(QStringLiteral("6901"));
    // Enter with the barcode still in the edit adds one more unit of that barcode, taking 6901
    // from 2 to 3.
    QTest::keyClick(Find<QLineEdit>("销售商品条码"), Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.value(0).toStdString();
    // The repeated barcode keeps its first line below 6902 instead of moving to the top.
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6902|2|1"), QStringLiteral("6901|3.5|3")}));
    EXPECT_EQ(Text("销售商品条码"), QStringLiteral("6901"));
    EXPECT_EQ(Find<QLineEdit>("销售商品条码")->selectedText(), QStringLiteral("6901"));
}

TEST_F(CounterSalePageTest, ShelfLimitsTheCartAndOneBarcodeIsOneLine)
{
    // With stock 2, the third activation is refused with the stock and unit in the message.
    Exec("UPDATE goods SET number=2 WHERE tm='6902'");
    for (int i = 0; i < 3; ++i)
        emit page.GoodsSearch().GoodsActivated(QStringLiteral("6902"));
    EXPECT_EQ(messages, QList<QString>({QStringLiteral("库存只有: 2 瓶了,库存不足,添加失败!")}));
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6902|2|2")}));
    const QTreeWidgetItem* listed =
        page.GoodsSearch().GoodsList().findItems(QStringLiteral("6902"), Qt::MatchExactly, 2).value(0);
    ASSERT_NE(listed, nullptr);
    // The goods list shows stock less what is in the cart: 2 − 2 = 0.
    EXPECT_EQ(listed->text(6), QStringLiteral("0"));

    messages.clear();
    emit page.GoodsSearch().AddToCartRequested(QStringLiteral("6901"));
    emit page.GoodsSearch().AddToCartRequested(QStringLiteral("6901"));
    emit page.GoodsSearch().AddToCartRequested(QStringLiteral("6901"));
    // Three requests for 6901 give one line of quantity 3, placed on top.
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6901|3.5|3"), QStringLiteral("6902|2|2")}));
    Scan(QStringLiteral("nothing"));
    EXPECT_EQ(messages, QList<QString>({QStringLiteral("没有找到此商品!")}));
}

TEST_F(CounterSalePageTest, APrizeOnlyItemTypedInIsSold)
{
    // 6909 has sxe 1 and no class, yet typed in it is found, shown and sold as a paid line.
    Scan(QStringLiteral("6909"));
    EXPECT_EQ(Text("销售商品名"), QStringLiteral("奖杯"));
    EXPECT_EQ(Text("销售商品条码"), QStringLiteral("6909"));
    Find<QPushButton>("销售购买")->click();
    EXPECT_EQ(Rows(QStringLiteral("SELECT tm,sty FROM [order]")), QStringList({QStringLiteral("6909|1")}));
    EXPECT_EQ(Shelf().last(), QStringLiteral("6909|0"));
}

TEST_F(CounterSalePageTest, KeysChangeTheCartAndCancelEmptiesIt)
{
    Scan(QStringLiteral("6901"));
    Scan(QStringLiteral("6902"));
    // Item 1 is 6901, since 6902 was scanned later and sits on top.
    page.Cart().setCurrentItem(page.Cart().topLevelItem(1)); // 6901
    // Keypad plus and Right each add a unit and Minus takes one away, so the total is 2 × 3.5 + 2
    // = 9.
    Press(Qt::Key_Plus, Qt::KeypadModifier);
    Press(Qt::Key_Right);
    EXPECT_EQ(CartRows().last(), QStringLiteral("6901|3.5|3"));
    Press(Qt::Key_Minus);
    EXPECT_EQ(CartRows().last(), QStringLiteral("6901|3.5|2"));
    EXPECT_EQ(Text("销售计算2"), QStringLiteral("9"));
    Press(Qt::Key_Delete);
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6902|2|1")}));
    page.Cart().setCurrentItem(page.Cart().topLevelItem(0));
    // Left on a line of quantity 1 removes it, leaving the cart empty.
    Press(Qt::Key_Left);
    EXPECT_EQ(page.Cart().topLevelItemCount(), 0);
    EXPECT_EQ(Text("销售计算2"), QStringLiteral("0"));

    Scan(QStringLiteral("6901"));
    Find<QLineEdit>("销售计算8")->setText(QStringLiteral("x"));
    // Cancel empties the cart, resets the total, clears the paid and note edits, and writes no
    // order line.
    Find<QPushButton>("销售取消")->click();
    EXPECT_EQ(page.Cart().topLevelItemCount(), 0);
    EXPECT_EQ(Text("销售计算2"), QStringLiteral("0"));
    EXPECT_EQ(Text("销售计算4"), QString());
    EXPECT_EQ(Text("销售计算8"), QString());
    EXPECT_EQ(Count(QStringLiteral("[order]")), 0);
}

TEST_F(CounterSalePageTest, TooLittlePaidOrATypedInjectionChangesNothing)
{
    Scan(QStringLiteral("6901"));
    // 3.5 − 2e-7 is refused as too little, while 3.5 − 5e-8 below is accepted. A shortfall within
    // a tolerance between those two counts as paid.
    Find<QLineEdit>("销售计算4")->setText(QString::number(3.5 - 0.0000002, 'g', 17));
    Find<QPushButton>("销售购买")->click();
    EXPECT_EQ(messages, QList<QString>({QStringLiteral("收款金额不够!")}));
    EXPECT_EQ(Count(QStringLiteral("[order]")), 0);

    messages.clear();
    Find<QLineEdit>("销售计算4")->setText(QString::number(3.5 - 0.00000005, 'g', 17));
    Find<QPushButton>("销售购买")->click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("[order]")), 1);

    // A typed injection beside a real cart line: not found, and the checkout sells the cart's line alone.
    messages.clear();
    Scan(QStringLiteral("6902"));
    // The typed text is looked up as a literal barcode: nothing is found and the cart is
    // unchanged.
    Scan(QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(messages, QList<QString>({QStringLiteral("没有找到此商品!")}));
    EXPECT_EQ(CartRows(), QStringList({QStringLiteral("6902|2|1")}));
    Find<QPushButton>("销售购买")->click();
    // 6901 keeps the 9 left after the earlier sale; only 6902 drops, to 4, adding the second order
    // line.
    EXPECT_EQ(Shelf(), QStringList({QStringLiteral("6901|9"), QStringLiteral("6902|4"), QStringLiteral("6909|1")}));
    EXPECT_EQ(Count(QStringLiteral("[order]")), 2);
}

TEST_F(CounterSalePageTest, ReceiptSwitchIsStoredAtEveryClick)
{
    auto* box = Find<QCheckBox>("选择销售小票");
    // The box starts checked. Each click writes the Xsxp setting at once: 假 when cleared, 真 when
    // set again.
    box->click();
    EXPECT_EQ(settings.ReadSetting(Setting::Xsxp), QStringLiteral("假"));
    box->click();
    EXPECT_EQ(settings.ReadSetting(Setting::Xsxp), QStringLiteral("真"));
    // Each of the three buttons must carry an icon.
    for (const char* button : {"销售购物车", "销售购买", "销售取消"})
        EXPECT_FALSE(Find<QPushButton>(button)->icon().isNull()) << button;
}

} // namespace
