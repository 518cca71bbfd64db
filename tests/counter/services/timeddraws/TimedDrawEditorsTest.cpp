/*
 * Tests the timed-draw editors: AddTimedDrawWindow for a new draw and its prize lines,
 * TimedDrawTimeWindow for moving a draw, and TimedDrawItemWindow for changing one line. Lines are
 * entered through a PrizeLineBox and the prize targets, and buttons are pressed by object name.
 * Results are read back from gift_x, which holds a draw and its time, and from gift_d, which holds
 * its lines. Messages, answers and dbErrors come from LotteryFixture.
 */
#include "counter/services/timeddraws/AddTimedDrawWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "counter/services/draws/TimedDraws.h"
#include "counter/services/timeddraws/TimedDrawItemWindow.h"
#include "counter/services/timeddraws/TimedDrawTimeWindow.h"
#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

class TimedDrawEditorsTest : public LotteryFixture
{
protected:
    TimedDrawEditorsTest()
    {
        // Adds two prize levels for the level combo to offer.
        for (const char* level : {"一等奖", "二等奖"})
            EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO gift_name (nam) VALUES (?)"),
                                          {QString::fromUtf8(level)}));
        cola = AddPrize(QStringLiteral("可乐"), 3, 50);
    }

    // Fills the line box as the staff would, with the prize chosen through the prize targets.
    void EnterLine(PrizeLineBox& box, const QString& level, const QString& quantity, const QString& winners)
    {
        box.SelectLevel(level);
        draws.Targets().Current()->SetPrize({cola, QStringLiteral("可乐"), quantity, QStringLiteral("瓶")});
        // Winners is an editable combo, so its text is set directly.
        box.Winners().setEditText(winners);
    }

    static void Press(QWidget& window, const char* button)
    {
        window.findChild<QPushButton*>(QString::fromUtf8(button))->click();
    }

    int cola = 0;
};

TEST_F(TimedDrawEditorsTest, ANewDrawKeepsItsLinesInListOrder)
{
    AddTimedDrawWindow window(draws);
    window.Time().Set(QTime(20, 10));
    EnterLine(window.Line(), QStringLiteral("一等奖"), QStringLiteral("1"), QStringLiteral("1"));
    Press(window, "按钮确定");
    EnterLine(window.Line(), QStringLiteral("二等奖"), QStringLiteral("5"), QStringLiteral("0"));
    Press(window, "按钮确定");
    // Zero winners is refused with a message, and the line is not added.
    EXPECT_EQ(messages, QStringList{"抽奖名额应该写一下吧?至少也要有人领奖撒!"});
    // Changing only the winners lets the same entry be added, with quantity 5.
    window.Line().Winners().setEditText(QStringLiteral("7"));
    Press(window, "按钮确定");
    EnterLine(window.Line(), QStringLiteral("二等奖"), QStringLiteral("2"), QStringLiteral("3"));
    Press(window, "按钮确定");
    ASSERT_EQ(window.Lines().topLevelItemCount(), 3);
    // The quantity is shown with its unit in parentheses.
    EXPECT_EQ(window.Lines().topLevelItem(1)->text(2), QStringLiteral("5(瓶)"));
    EXPECT_EQ(window.Line().PrizeName().text(), QString()) << "the entry is cleared";

    window.Lines().setCurrentItem(window.Lines().topLevelItem(1));
    window.Lines().topLevelItem(1)->setSelected(true);
    // setCurrentItem does not emit itemClicked, so the signal is emitted by hand.
    emit window.Lines().itemClicked(window.Lines().topLevelItem(1), 0); // enables 删除(&S)
    Press(window, "按钮删除");
    // 确定1 stores the draw, while 确定 adds a line.
    Press(window, "按钮确定1");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const QStringList draw = Rows(QStringLiteral("select ID,tim from gift_x"));
    ASSERT_EQ(draw.size(), 1);
    const QString id = draw.first().section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(draw.first().section(QLatin1Char('|'), 1), QStringLiteral("20:10:00"));
    // The two remaining lines are stored in list order without the deleted middle one. jlsl holds
    // the quantity and me the winners.
    EXPECT_EQ(Rows(QStringLiteral("select did,jx,jlsl,me,jpid from gift_d order by ID")),
              (QStringList{id + "|一等奖|1|1|" + QString::number(cola), id + "|二等奖|2|3|" + QString::number(cola)}));
}

TEST_F(TimedDrawEditorsTest, SpacingAndMidnightAreCheckedBeforeStoring)
{
    // Stores an existing draw at 20:00 to test spacing against.
    ASSERT_TRUE(StoreNewTimedDraw(*database, QTime(20, 0), {{QStringLiteral("一等奖"), 1, 1, cola}}));
    AddTimedDrawWindow window(draws);
    // With no lines yet, the draw is refused with the first message.
    Press(window, "按钮确定1");
    EnterLine(window.Line(), QStringLiteral("一等奖"), QStringLiteral("1"), QStringLiteral("1"));
    Press(window, "按钮确定");
    answer = QMessageBox::Cancel;
    Press(window, "按钮确定1"); // 00:00, cancelled
    window.Time().Set(QTime(20, 9));
    // 20:09 is 9 minutes from the 20:00 draw, which is under the 10-minute spacing.
    Press(window, "按钮确定1");
    EXPECT_EQ(messages,
              (QStringList{"请添加抽奖项目哦!至少也要加一个一等奖吧?",
                           "确定要设置抽奖时间为 00:00 吗?",
                           "您有一项 20:00 的抽奖活动!两次活动时间间隔不能小于10分钟哦!"}));
    EXPECT_EQ(Count(QStringLiteral("gift_x")), 1);

    // Renaming the table makes the spacing query fail.
    ASSERT_TRUE(database->Execute(QStringLiteral("ALTER TABLE gift_x RENAME TO gift_x_gone")));
    window.Time().Set(QTime(21, 0));
    Press(window, "按钮确定1");
    EXPECT_EQ(dbErrors, 1) << "a failed spacing query stores nothing";
    // A failed check does not accept the window.
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(TimedDrawEditorsTest, RetimingAndChangingALine)
{
    const int early = *StoreNewTimedDraw(*database, QTime(20, 0), {{QStringLiteral("一等奖"), 1, 1, cola}});
    const int late = *StoreNewTimedDraw(*database, QTime(20, 30), {{QStringLiteral("二等奖"), 2, 3, cola}});
    {
        TimedDrawTimeWindow window(draws, late);
        EXPECT_EQ(window.Time().Time(), QTime(20, 30));
        // 20:05 is 5 minutes from the 20:00 draw, so it is refused and the stored time stays.
        window.Time().Set(QTime(20, 5));
        Press(window, "按钮确定1");
        EXPECT_EQ(Rows(QStringLiteral("select tim from gift_x where ID=?"), {late}), QStringList{"20:30:00"});
        // 20:25 is 25 minutes from 20:00 and 5 from this draw's own old time. It is accepted, so
        // the draw is not spaced against itself.
        window.Time().Set(QTime(20, 25));
        Press(window, "按钮确定1");
        EXPECT_EQ(Rows(QStringLiteral("select tim from gift_x where ID=?"), {late}), QStringList{"20:25:00"});
    }
    const QString line = Rows(QStringLiteral("select ID from gift_d where did=?"), {late}).first();
    // The line belongs to late, though the window is given early.
    TimedDrawItemWindow window(draws, early, line.toInt());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("修改定时抽奖项目"));
    EXPECT_EQ(window.Line().Level().currentText(), QStringLiteral("二等奖"));
    EXPECT_EQ(window.Line().Winners().currentText(), QStringLiteral("2"));
    window.Line().Quantity().setText(QStringLiteral("0"));
    Press(window, "按钮确定1");
    // A quantity of 0 is refused before anything is saved.
    EXPECT_EQ(messages.last(), QStringLiteral("奖励的奖品数量不能小于等于0哦!"));
    window.Line().Quantity().setText(QStringLiteral("4"));
    window.Line().SelectLevel(QStringLiteral("一等奖"));
    Press(window, "按钮确定1");
    // The saved row keeps late as its did and takes the new level and quantity.
    EXPECT_EQ(Rows(QStringLiteral("select did,jx,me,jlsl from gift_d where ID=?"), {line}),
              QStringList{QString::number(late) + "|一等奖|2|4"});
}

} // namespace
