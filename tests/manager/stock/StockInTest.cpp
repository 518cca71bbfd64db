/*
 * Tests StockIn::Book and the StockInPanel form that drives it. Book finds the goods by barcode
 * and changes either the shelf count ([number]) or the warehouse count (ckkc), as the request's
 * last flag chooses. It then writes an inlog row with the stock before the change (ckkc +
 * [number]), the change and the total. A refusal leaves both the stock and the log as they were. A
 * failed log insert takes the stock change back. StockInMessage turns a result into the text the
 * staff see.
 */
#include "manager/stock/StockIn.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <limits>

#include "manager/stock/StockInPanel.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"
#include "tests/support/FindChild.h"
#include "tests/support/HookedDatabase.h"
#include "tests/support/WaitUntil.h"

namespace {

class StockInTest : public ManagerFixture
{
protected:
    // Mirrors the inlog columns that Log reads.
    struct LogRow
    {
        QString name, barcode;
        qint64 classId, user, before, change;
        double total;
    };

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    std::vector<LogRow> Log()
    {
        std::vector<LogRow> log;
        auto rows = m_database->Query(u"SELECT spm,tm,[class],czr,ykc,zjs,jhze FROM inlog ORDER BY ID"_qs);
        EXPECT_TRUE(rows);
        for (; rows && !rows->AtEnd(); rows->Next())
            log.push_back({rows->Text(0),
                           rows->Text(1),
                           rows->Integer(2),
                           rows->Integer(3),
                           rows->Integer(4),
                           rows->Integer(5),
                           rows->Double(6)});
        return log;
    }

    // Book stores this id in each log row's czr column.
    int m_userId = 3;
};

TEST_F(StockInTest, BooksOntoTheShelfAndLogsTheWholeStockBefore)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=10,[number]=4,[class]=2"_qs);
    StockIn stockIn(*m_database, m_userId);
    // Books 6 at 2.5 each for a total of 15 onto the shelf, because the flag is true.
    const StockInResult result = stockIn.Book({u"6901"_qs, 2.5, 6, 15, true});
    EXPECT_EQ(result.outcome, StockInOutcome::Booked);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"10"_qs);
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"10"_qs);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name.toStdString(), "可乐");
    EXPECT_EQ(log[0].barcode, u"6901"_qs);
    EXPECT_EQ(log[0].classId, 2);
    EXPECT_EQ(log[0].user, 3);
    // The stock before is the whole stock: 10 + 4 = 14, not just the shelf's 4.
    EXPECT_EQ(log[0].before, 14);
    EXPECT_EQ(log[0].change, 6);
    // The total is stored as given, not recomputed.
    EXPECT_EQ(log[0].total, 15);
}

TEST_F(StockInTest, RefusalsChangeNothing)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=3,[number]=2"_qs);
    StockIn stockIn(*m_database, m_userId);
    const struct
    {
        StockInRequest request;
        const char* message;
    } cases[] = {
        {{u""_qs, 1, 1, 1, false}, "商品条码没填写!"},
        {{u"6901"_qs, -0.5, 1, 1, false}, "商品进价不能小于0元!"},
        {{u"6902"_qs, 1, 1, 1, false}, "此商品不存在!"},
        {{u"6901"_qs, 1, -5, 1, false}, "库存总共:3,不能再减少:5件!否则库存将变负数!请重新修改!"},
        {{u"6901"_qs, 1, -3, 1, true}, "上架中的商品总共:2,不能再减少:3件!否则上架商品将变负数!请重新修改!"},
        // "-9999999999" typed reads as the lowest int.
        {{u"6901"_qs, 1, std::numeric_limits<int>::min(), 1, false},
         "库存总共:3,不能再减少:2147483647件!否则库存将变负数!请重新修改!"},
    };
    for (const auto& [request, message] : cases) {
        const StockInResult result = stockIn.Book(request);
        // Every refusal is any outcome other than Booked, so the message text tells the cases
        // apart.
        EXPECT_NE(result.outcome, StockInOutcome::Booked);
        EXPECT_EQ(StockInMessage(result).toStdString(), message);
    }
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"3"_qs);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"2"_qs);
    EXPECT_TRUE(Log().empty());
}

TEST_F(StockInTest, OnlyTakingAwayIsBoundedByZero)
{
    // The shelf starts below zero.
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=3,[number]=-5"_qs);
    StockIn stockIn(*m_database, m_userId);
    // Adding 2 to a shelf of -5 is booked, giving -3. Only a decrease is checked against zero.
    EXPECT_EQ(stockIn.Book({u"6901"_qs, 0, 2, 0, true}).outcome, StockInOutcome::Booked);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"-3"_qs);
    // Exactly to zero is allowed, and a change of 0 is logged too.
    EXPECT_EQ(stockIn.Book({u"6901"_qs, 0, -3, 0, false}).outcome, StockInOutcome::Booked);
    EXPECT_EQ(stockIn.Book({u"6901"_qs, 0, 0, 0, false}).outcome, StockInOutcome::Booked);
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"0"_qs);
    // All three bookings were logged, including the change of 0.
    EXPECT_EQ(Log().size(), 3u);
}

TEST_F(StockInTest, TheStockBeforeIsWhatTheBookingChanged)
{
    // The counter sells one from the shelf just as the booking starts.
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=10,[number]=4"_qs);
    // beforeBegin runs just before the booking starts its transaction, so the sale lands between
    // the request and the stock read.
    HookedDatabase database(*m_database);
    database.beforeBegin = [&] {
        ASSERT_TRUE(m_database->Execute(u"UPDATE goods SET [number]=[number]-1 WHERE ID=?"_qs, {cola}));
    };
    StockIn stockIn(database, m_userId);
    ASSERT_EQ(stockIn.Book({u"6901"_qs, 1, 6, 6, false}).outcome, StockInOutcome::Booked);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    // The stock before is read inside the booking: 10 + 4 - 1 = 13, not the 14 present when the
    // request was made.
    EXPECT_EQ(log[0].before, 13);
    // The stock before plus the change equals the stock left afterwards: 13 + 6 = 19.
    EXPECT_EQ(log[0].before + log[0].change,
              GoodsValue(cola, u"ckkc"_qs).toInt() + GoodsValue(cola, u"[number]"_qs).toInt());
}

TEST_F(StockInTest, AFailedLogTakesTheStockChangeBack)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=3"_qs);
    // The trigger makes every inlog insert fail.
    ASSERT_TRUE(m_database->ExecuteScript(
        u"CREATE TRIGGER no_log BEFORE INSERT ON inlog BEGIN SELECT RAISE(ABORT,'full'); END;"_qs));
    StockIn stockIn(*m_database, m_userId);
    const StockInResult result = stockIn.Book({u"6901"_qs, 1, 4, 4, false});
    EXPECT_EQ(StockInMessage(result).toStdString(), "添加进货记录失败!!");
    // The warehouse count is still 3, so the added 4 was rolled back along with the failed log.
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"3"_qs);
}

TEST_F(StockInTest, PanelComputesTheTotalBooksOnEnterAndShowsTheNotice)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=10,[number]=4"_qs);
    ModalAnswerer answerer;
    StockInPanel panel(*m_database, m_userId);
    // A 50 ms notice lets the wait for it to hide finish quickly.
    panel.SetNoticeMilliseconds(50);
    panel.show();
    int booked = 0;
    QObject::connect(&panel, &StockInPanel::Booked, &panel, [&booked] { ++booked; });

    FindChild<QLineEdit>(panel, u"编辑框条码"_qs)->setText(u"6901"_qs);
    FindChild<QLineEdit>(panel, u"编辑框进价"_qs)->setText(u"2.5"_qs);
    FindChild<QLineEdit>(panel, u"编辑框数量"_qs)->setText(u"6"_qs);
    // The total is filled as price × quantity: 2.5 × 6 = 15.
    EXPECT_EQ(FindChild<QLineEdit>(panel, u"编辑框总额"_qs)->text(), u"15"_qs);
    // Radio button 2 is checked by default. Choosing 1 books onto the shelf, which is why [number]
    // goes from 4 to 10.
    EXPECT_TRUE(FindChild<QRadioButton>(panel, u"单选框2"_qs)->isChecked());
    FindChild<QRadioButton>(panel, u"单选框1"_qs)->setChecked(true);

    QLineEdit* quantity = FindChild<QLineEdit>(panel, u"编辑框数量"_qs);
    quantity->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Pressing Enter in the quantity box books, without any button being clicked.
    QApplication::sendEvent(quantity, &enter);

    EXPECT_EQ(booked, 1);
    EXPECT_TRUE(answerer.Texts().isEmpty()) << answerer.Texts().join(u',').toStdString();
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"10"_qs);
    QLabel* notice = FindChild<QLabel>(panel, u"标签17"_qs);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text().toStdString(), "入库成功");
    for (const char16_t* name : {u"编辑框条码", u"编辑框进价", u"编辑框数量"})
        EXPECT_TRUE(FindChild<QLineEdit>(panel, QString::fromUtf16(name))->text().isEmpty());
    // After a booking the input boxes are emptied and the total goes back to "0".
    EXPECT_EQ(FindChild<QLineEdit>(panel, u"编辑框总额"_qs)->text(), u"0"_qs);
    // The notice hides again once its timer runs out.
    EXPECT_TRUE(WaitUntil([notice] { return !notice->isVisible(); }));
}

TEST_F(StockInTest, ClickingIntoAnAmountBoxReplacesItsValueWithWhatIsTyped)
{
    AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=10"_qs);
    ModalAnswerer answerer;
    StockInPanel panel(*m_database, m_userId);
    panel.show();
    // The window must be active, or the focus change and the clicks below would not reach the
    // boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    for (const char16_t* name : {u"编辑框进价", u"编辑框数量", u"编辑框总额"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        QLineEdit* box = FindChild<QLineEdit>(panel, QString::fromUtf16(name));
        box->setText(u"48"_qs);
        // Moving focus away first makes the click a fresh entry into the box.
        FindChild<QLineEdit>(panel, u"编辑框条码"_qs)->setFocus();
        // The click lands near the right end, after the existing "48". Typing must replace that
        // value rather than append to it, which would give "4848".
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 4, box->height() / 2));
        QCoreApplication::processEvents();
        QTest::keyClicks(box, u"48"_qs);
        EXPECT_EQ(box->text(), u"48"_qs);
    }
}

} // namespace
