/*
 * Tests TimedDrawLists, which shows the timed draws in one tree and the chosen draw's prize lines
 * in another, placed in a grid. The fixture stores two draws, one of them with a line whose goods
 * id 999 has no prize row, and fills the draw list. It chooses a row by making it current and
 * selected and then calling SelectTimedDraw. Deletion is driven by the Delete key or by
 * DeleteTimedDraw, and the fixture's answer decides the question.
 */
#include "counter/services/timeddraws/TimedDrawLists.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTreeWidget>

#include "counter/services/draws/TimedDraws.h"
#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

class TimedDrawListsTest : public LotteryFixture
{
protected:
    TimedDrawListsTest()
    {
        cola = AddPrize(QStringLiteral("可乐"), 3, 50);
        first = *StoreNewTimedDraw(*database, QTime(20, 0), {{QStringLiteral("一等奖"), 1, 1, cola}});
        second = *StoreNewTimedDraw(
            *database, QTime(21, 0), {{QStringLiteral("二等奖"), 3, 2, cola}, {QStringLiteral("三等奖"), 1, 1, 999}});
        lists.FillTimedDrawList();
    }

    void Choose(int row)
    {
        QTreeWidgetItem* item = lists.Draws().topLevelItem(row);
        lists.Draws().setCurrentItem(item);
        item->setSelected(true);
        // SelectTimedDraw is called by hand after the selection is set.
        lists.SelectTimedDraw();
    }

    QStringList Texts(QTreeWidget& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts << list.topLevelItem(row)->text(column);
        return texts;
    }

    int cola = 0;
    int first = 0;
    int second = 0;
    QWidget box;
    QGridLayout grid{&box};
    TimedDrawLists lists{draws, grid, &box};
};

TEST_F(TimedDrawListsTest, ListsDrawsAndTheChosenDrawsLines)
{
    EXPECT_EQ(Texts(lists.Draws(), 0), (QStringList{"1", "2"}));
    EXPECT_EQ(Texts(lists.Draws(), 1), (QStringList{"20:00", "21:00"}));
    Choose(1);
    EXPECT_EQ(Texts(lists.Lines(), 0), (QStringList{"二等奖", "三等奖"}));
    EXPECT_EQ(Texts(lists.Lines(), 1), (QStringList{"可乐", ""})) << "a line whose goods are gone";
    // A line without goods shows an empty unit, as in "1()".
    EXPECT_EQ(Texts(lists.Lines(), 2), (QStringList{"2(瓶)", "1()"}));
    EXPECT_EQ(Texts(lists.Lines(), 3), (QStringList{"3", "1"}));
}

// The selection moves while the Delete key's question is open: the draw asked about is deleted.
TEST_F(TimedDrawListsTest, TheKeyDeletesTheDrawItAskedAbout)
{
    Choose(1);
    // The question's handler moves the selection to the first draw while the question is open.
    onMessage = [this] { Choose(0); };
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&lists.Draws(), &del);
    // Only the second draw and its lines were deleted, and the first remains.
    EXPECT_EQ(Rows(QStringLiteral("select ID from gift_x")), QStringList{QString::number(first)});
    EXPECT_EQ(Rows(QStringLiteral("select did from gift_d")), QStringList{QString::number(first)});
}

TEST_F(TimedDrawListsTest, DeletingTheLastDrawSelectsTheNewLastAndTheKeyAsksFirst)
{
    Choose(1);
    // Cancel leaves both draws in place.
    answer = QMessageBox::Cancel;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&lists.Draws(), &del);
    EXPECT_EQ(messages, QStringList{"确定删除此条定时抽奖信息?"});
    EXPECT_EQ(Count(QStringLiteral("gift_x")), 2);

    answer = QMessageBox::Ok;
    QCoreApplication::sendEvent(&lists.Draws(), &del);
    EXPECT_EQ(Count(QStringLiteral("gift_x")), 1);
    EXPECT_EQ(Count(QStringLiteral("gift_d")), 1) << "its lines went with it";
    // After the last row is deleted, the new last row, which is the first draw, is selected and
    // its lines are shown.
    EXPECT_EQ(lists.SelectedDrawId(), first);
    EXPECT_EQ(Texts(lists.Lines(), 0), QStringList{"一等奖"});

    // answer is still Ok, so the remaining draw is deleted and both trees end up empty.
    lists.DeleteTimedDraw();
    EXPECT_EQ(lists.Draws().topLevelItemCount(), 0);
    EXPECT_EQ(lists.Lines().topLevelItemCount(), 0);
}

} // namespace
