/*
 * Drives ShelfQuantityWindow, the dialog for moving a typed quantity between warehouse stock
 * (ckkc) and the shelf ([number]) through a ShelfMover. Confirm fills the quantity box and clicks
 * the confirm button as staff would, and it reports whether the dialog was accepted. Asking for
 * more than is available raises a question. No keeps everything as it was, and Yes moves what is
 * available. The stock is checked again after the question, so a change made meanwhile refuses the
 * move. Failures show a box and leave the dialog open.
 */
#include "manager/shelf/ShelfQuantityWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "manager/shelf/ShelfMover.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"

namespace {

class ShelfQuantityWindowTest : public ManagerFixture
{
protected:
    // Opens the dialog as the goods list would, types or fills a quantity and confirms; true when it closed
    // after a move.
    bool Confirm(ShelfMoveMode mode, int goodsId, int available, const QString& quantity)
    {
        // The caller supplies the goods name and the available count. The window shows them but
        // does not read them from the database.
        ShelfQuantityWindow window(m_mover, mode, goodsId, u"可乐"_qs, available);
        window.show();
        window.findChild<QLineEdit*>(u"编辑框2"_qs)->setText(quantity);
        window.findChild<QPushButton*>(u"确定按钮"_qs)->click();
        // Accepted is set only when the dialog closed after a move. A refusal or failure leaves
        // the result as rejected.
        return window.result() == QDialog::Accepted;
    }

    // Sends only a left-button release, which is the event the fraction labels react to here.
    static void ClickLabel(QLabel* label)
    {
        QMouseEvent release(QEvent::MouseButtonRelease,
                            QPointF(2, 2),
                            label->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(label, &release);
    }

    // m_owner is declared before m_mover so that it already exists when it is passed as the
    // mover's parent widget.
    QWidget m_owner;
    ShelfMover m_mover{*m_database, &m_owner};
    ModalAnswerer m_answerer;
};

TEST_F(ShelfQuantityWindowTest, MovingMoreThanThereIsAsksFirst)
{
    // The goods start with 4 in the warehouse and 1 on the shelf.
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=4,[number]=1"_qs);
    m_answerer.QueueButton(QMessageBox::No);
    // The No answer leaves both counts untouched and the dialog not accepted.
    EXPECT_FALSE(Confirm(ShelfMoveMode::PutOn, cola, 4, u"10"_qs));
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"4"_qs);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"1"_qs);

    m_answerer.QueueButton(QMessageBox::Yes);
    // The Yes answer moves all 4 from the warehouse, which leaves the shelf at 1 + 4 = 5 and the
    // warehouse at 0.
    EXPECT_TRUE(Confirm(ShelfMoveMode::PutOn, cola, 4, u"10"_qs));
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"0"_qs);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"5"_qs);
    EXPECT_EQ(m_answerer.Texts(),
              QStringList(2, u"仓库库存为4,需要上架数量为10,数量不足!是否上架仓库全部商品的数量?"_qs));
    EXPECT_EQ(m_answerer.Boxes().constFirst().icon, QMessageBox::Question);

    // Taking off exactly what is on the shelf asks nothing.
    m_answerer.Clear();
    // Taking off exactly the 5 on the shelf raises no question, and the warehouse goes back to 0 +
    // 5 = 5.
    EXPECT_TRUE(Confirm(ShelfMoveMode::TakeOff, cola, 5, u"5"_qs));
    EXPECT_TRUE(m_answerer.Texts().isEmpty());
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"5"_qs);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"0"_qs);
    // With nothing left there nothing moves and nothing is asked.
    EXPECT_FALSE(Confirm(ShelfMoveMode::TakeOff, cola, 5, u"2"_qs));
    EXPECT_TRUE(m_answerer.Texts().isEmpty());
}

TEST_F(ShelfQuantityWindowTest, ASaleWhileTheQuestionIsOpenRefusesTheMove)
{
    // The counter sells from the shelf (or the warehouse is booked out) while the staff read the question.
    const struct
    {
        ShelfMoveMode mode;
        const char16_t* meanwhile;
        const char16_t* refusal;
    } cases[] = {
        {ShelfMoveMode::TakeOff,
         u"UPDATE goods SET [number]=[number]-2",
         u"上架中的数量已经变化,不足3,下架失败!请重新操作!"},
        {ShelfMoveMode::PutOn, u"UPDATE goods SET ckkc=ckkc-2", u"仓库库存已经变化,不足4,上架失败!请重新操作!"},
    };
    for (const auto& c : cases) {
        // The goods start with 4 in the warehouse and 3 on the shelf. Asking for 10 is more than
        // either holds, so the question is always shown.
        const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=4,[number]=3"_qs);
        m_answerer.Clear();
        // The callback runs while the question box is open, before Yes reaches the mover. This
        // lets a competing update land between the question and the move.
        m_answerer.QueueButton(QMessageBox::Yes, [&] {
            ASSERT_TRUE(m_database->Execute(QString::fromUtf16(c.meanwhile) + u" WHERE ID=?"_qs, {cola}));
        });
        EXPECT_FALSE(Confirm(c.mode, cola, 4, u"10"_qs));
        // There is exactly one question and then one refusal.
        ASSERT_EQ(m_answerer.Texts().size(), 2);
        EXPECT_EQ(m_answerer.Texts().at(1), QString::fromUtf16(c.refusal));
        const int shelf = GoodsValue(cola, u"[number]"_qs).toInt();
        const int warehouse = GoodsValue(cola, u"ckkc"_qs).toInt();
        // Only the competing update changed the counts: 4 + 3 - 2 = 5, with neither count below
        // zero.
        EXPECT_EQ(shelf + warehouse, 5);
        EXPECT_GE(shelf, 0);
        EXPECT_GE(warehouse, 0);
        // Clearing the goods lets the next case add its row from the same starting counts.
        ASSERT_TRUE(m_database->Execute(u"DELETE FROM goods"_qs));
    }
}

TEST_F(ShelfQuantityWindowTest, FractionLabelsFillTheQuantity)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=3"_qs);
    // The PutOn mode decides the window title and the confirm button text checked below.
    ShelfQuantityWindow window(m_mover, ShelfMoveMode::PutOn, cola, u"可乐"_qs, 3);
    window.show();
    EXPECT_EQ(window.windowTitle().toStdString(), "上架商品");
    EXPECT_EQ(window.findChild<QPushButton*>(u"确定按钮"_qs)->text().toStdString(), "上架(&S)");
    EXPECT_EQ(window.findChild<QLabel*>(u"标签6"_qs)->text().toStdString(), "可乐");
    auto* quantity = window.findChild<QLineEdit*>(u"编辑框2"_qs);
    // With 3 available, these labels set the quantity to 3, 1 and 0.
    const std::pair<const char16_t*, const char*> fills[] = {{u"标签3", "3"}, {u"标签5", "1"}, {u"标签4", "0"}};
    for (const auto& [label, expected] : fills) {
        ClickLabel(window.findChild<QLabel*>(QString::fromUtf16(label)));
        EXPECT_EQ(quantity->text().toStdString(), expected);
    }
    // The confirm comes after the last fill, so the quantity is 0. It is refused with an
    // information box, the dialog stays visible, and the stock is unchanged.
    window.findChild<QPushButton*>(u"确定按钮"_qs)->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(m_answerer.Texts(), QStringList{u"数量不能小于等于0哦!"_qs});
    EXPECT_EQ(m_answerer.Boxes().constFirst().icon, QMessageBox::Information);
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"3"_qs);
}

TEST_F(ShelfQuantityWindowTest, FailuresKeepTheDialogOpen)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=4"_qs);
    // The trigger aborts every update of goods, so the first move fails inside the database.
    ASSERT_TRUE(m_database->ExecuteScript(
        u"CREATE TRIGGER frozen BEFORE UPDATE ON goods BEGIN SELECT RAISE(ABORT,'frozen'); END;"_qs));
    EXPECT_FALSE(Confirm(ShelfMoveMode::PutOn, cola, 4, u"2"_qs));
    // cola + 1 is an id that was never added, so the move is refused because the goods cannot be
    // found.
    EXPECT_FALSE(Confirm(ShelfMoveMode::PutOn, cola + 1, 4, u"2"_qs));
    EXPECT_EQ(m_answerer.Texts(),
              (QStringList{u"数据库操作出错!本次操作失败了!"_qs, u"没有查询到此商品,请核实是否已经被删除了!"_qs}));
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"4"_qs);
}

} // namespace
