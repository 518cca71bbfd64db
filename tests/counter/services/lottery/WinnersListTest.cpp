/*
 * Tests the lottery page's winners list over the fixture database. AddWin inserts gift rows with a
 * label, level 一等奖, prize, quantity, draw time and shift. States reads column 5 of the winners
 * tree, and Select makes a row current and selected. The tests cover claim states set by the claim
 * minutes, the shelf check before an award, marking the win and printing the voucher. They also
 * cover a prize missing from the goods, reannouncing a win, and the menu and button states.
 */
#include "counter/services/lottery/WinnersList.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

class WinnersListTest : public LotteryFixture
{
protected:
    // The shift goes to bc and defaults to 3; a row written with shift 2 is left out of the list
    // below.
    void AddWin(const QString& label, const QString& prize, int quantity, const QDateTime& drawn, int shift = 3)
    {
        ASSERT_TRUE(database->Execute(
            QStringLiteral("INSERT INTO gift (hjz,ip,jx,jp,bc,jg,sl,dw,tim) VALUES (?,'',?,?,?,3,?,'瓶',?)"),
            {label, QStringLiteral("一等奖"), prize, shift, quantity, drawn}));
    }

    QStringList States()
    {
        QStringList states;
        for (int row = 0; row < page.Winners().topLevelItemCount(); ++row)
            states << page.Winners().topLevelItem(row)->text(5);
        return states;
    }

    void Select(int row)
    {
        QTreeWidgetItem* item = page.Winners().topLevelItem(row);
        page.Winners().setCurrentItem(item);
        item->setSelected(true);
    }

    WinnersList& Winners() { return draws.Winners(); }
};

TEST_F(WinnersListTest, ClaimStatesFollowTheClaimMinutes)
{
    // A12 was drawn 30 minutes ago and is still unclaimed, while A13 at 31 minutes has expired.
    // A14 is claimed once yl is 1, and the shift-2 row is not listed, so there are three states.
    AddWin(QStringLiteral("A12"), QStringLiteral("可乐"), 2, clock.Now().addSecs(-30 * 60));
    AddWin(QStringLiteral("A13"), QStringLiteral("可乐"), 2, clock.Now().addSecs(-31 * 60));
    AddWin(QStringLiteral("A14"), QStringLiteral("可乐"), 2, clock.Now().addSecs(-90));
    AddWin(QStringLiteral("old shift"), QStringLiteral("可乐"), 2, clock.Now(), 2);
    ASSERT_TRUE(database->Execute(QStringLiteral("update gift set yl=1 where hjz='A14'")));

    Winners().RefreshWinnersList();
    EXPECT_EQ(States(), (QStringList{"未领", "已过期", "已领"}));
    const QTreeWidgetItem* first = page.Winners().topLevelItem(0);
    EXPECT_EQ(first->text(1), QStringLiteral("2026年12月12日13:30"));
    // The quantity column shows the count with the unit in brackets.
    EXPECT_EQ(first->text(4), QStringLiteral("2(瓶)"));

    SetSetting(Setting::Cjljcs, QStringLiteral("abc")); // reads as 0
    Winners().RefreshWinnersList();
    // With 0 minutes even A12 has expired; a claimed win stays claimed.
    EXPECT_EQ(States(), (QStringList{"已过期", "已过期", "已领"}));

    Winners().UpdateClaimExpiryLabel();
    // The label quotes the stored text, not the number it reads as.
    EXPECT_EQ(page.ClaimExpiryLabel().text(), QStringLiteral("领奖时间超出abc分钟将会过期!"));
}

TEST_F(WinnersListTest, AwardChecksTheShelfMarksTheWinOnceAndPrintsTheVoucher)
{
    const int cola = AddPrize(QStringLiteral("可乐"), 3, 1);
    AddWin(QStringLiteral("A12"), QStringLiteral("可乐"), 2, clock.Now());
    page.PrintVoucher().setChecked(true);
    Winners().RefreshWinnersList();
    Select(0);

    // The win needs 2 but only 1 is shelved, so the award is refused: yl and czr stay 0 and
    // nothing prints.
    page.AwardButton().click();
    EXPECT_EQ(messages, QStringList{"可乐 上架数量只剩1瓶,不足以颁布此次奖品!请联系管理员设置上架数量!"});
    EXPECT_EQ(Rows(QStringLiteral("select yl,czr from gift")), QStringList{"0|0"});
    EXPECT_EQ(printer.JobsPrinted(), 0);

    ASSERT_TRUE(database->Execute(QStringLiteral("update goods set number=2 where ID=?"), {cola}));
    Select(0);
    page.AwardButton().click();
    EXPECT_EQ(Rows(QStringLiteral("select yl,czr from gift")), QStringList{"1|2"});
    EXPECT_EQ(Rows(QStringLiteral("select number from goods")), QStringList{"2"}) << "an award books nothing out";
    EXPECT_EQ(States(), QStringList{"已领"});
    ASSERT_EQ(printer.JobsPrinted(), 1);
    EXPECT_EQ(printer.PageWidth(), 570);
    EXPECT_EQ(printer.PageHeight(), 700);
    // Collects the printed text items by position, so each field is checked where it is drawn; a
    // later item at the same spot replaces an earlier one.
    std::map<std::pair<int, int>, QString> texts;
    for (const PrintedItem& item : printer.LastJob()) {
        if (item.kind == PrintedItem::Kind::Text)
            texts[{item.x, item.y}] = item.text;
    }
    EXPECT_EQ(texts[std::make_pair(190, 40)], QStringLiteral("颁奖凭证"));
    EXPECT_EQ(texts[std::make_pair(160, 130)], QStringLiteral("一等奖"));
    EXPECT_EQ(texts[std::make_pair(160, 230)], QStringLiteral("2(瓶)"));
    EXPECT_EQ(texts[std::make_pair(160, 290)], QStringLiteral("小王"));
    EXPECT_EQ(texts[std::make_pair(160, 350)], QStringLiteral("2026-12-12 14:00:00"));
    EXPECT_TRUE(printer.LastJob().back().dashed);

    // A claimed win: the button is off, and an award forced through changes and prints nothing.
    Select(0);
    Winners().UpdateAwardButton();
    EXPECT_FALSE(page.AwardButton().isEnabled());
    // A different user would show up in czr if this forced award changed the row.
    state.currentUserId = 9;
    Winners().AwardPrize();
    EXPECT_EQ(Rows(QStringLiteral("select yl,czr from gift")), QStringList{"1|2"});
    EXPECT_EQ(printer.JobsPrinted(), 1);
}

TEST_F(WinnersListTest, AwardOfARenamedPrizeAndWithoutVoucher)
{
    // The first win names a prize with no goods row; the second names 雪碧, which exists with stock.
    AddWin(QStringLiteral("A12"), QStringLiteral("旧可乐"), 1, clock.Now());
    AddWin(QStringLiteral("A13"), QStringLiteral("雪碧"), 1, clock.Now());
    AddPrize(QStringLiteral("雪碧"), 3, 5);
    page.PrintVoucher().setChecked(false);
    Winners().RefreshWinnersList();
    Select(0);
    page.AwardButton().click();
    EXPECT_EQ(messages, QStringList{"奖品仓库中没有查询到 旧可乐 ,是不是被删了?本次无法颁奖!"});
    Select(1);
    page.AwardButton().click();
    // Only A13 is claimed, and with the voucher box off nothing prints.
    EXPECT_EQ(Rows(QStringLiteral("select hjz,yl from gift")), (QStringList{"A12|0", "A13|1"}));
    EXPECT_EQ(printer.JobsPrinted(), 0);
}

TEST_F(WinnersListTest, ReannouncementAndMenuFollowTheSelectedWin)
{
    AddWin(QStringLiteral("A12"), QStringLiteral("可乐"), 2, clock.Now());
    AddWin(QStringLiteral("A13"), QStringLiteral("可乐"), 1, clock.Now().addSecs(-3600));
    ASSERT_TRUE(database->Execute(QStringLiteral("update gift set yl=1 where hjz='A13'")));
    Winners().RefreshWinnersList();
    // Nothing is selected yet, so nothing is spoken.
    Winners().ReannounceWin();
    EXPECT_TRUE(spoken.isEmpty()) << "no row selected";

    Select(0);
    Winners().ReannounceWin();
    EXPECT_EQ(spoken, QStringList{"恭喜A12号机获得一等奖,奖品为:可乐2瓶"});

    // Taken once before the menu is shown; the checks below read that same action after each
    // ShowWinnersMenu call.
    QAction* reannounce = Winners().Menu().actions().value(0);
    Winners().ShowWinnersMenu(QPoint());
    EXPECT_TRUE(reannounce->isEnabled());
    Winners().Menu().close();
    page.Winners().clearSelection();
    // A13 is claimed, so reannouncing and awarding are both off.
    Select(1);
    Winners().ShowWinnersMenu(QPoint());
    EXPECT_FALSE(reannounce->isEnabled());
    EXPECT_FALSE(page.AwardButton().isEnabled());
    Winners().Menu().close();
}

} // namespace
