/*
 * Exercises the lottery page's participant list through LotteryFixture, whose online seats,
 * hand-typed names and settings feed the list. The tests then read the page's participant tree and
 * the list's context menu. Helpers expose the list, one column of the tree as text, and a menu
 * action found by its exact label. The tests cover the online-minutes filter, pasting names,
 * deletion behind a confirmation, and a sort direction shared by all columns.
 */
#include "counter/services/lottery/ParticipantList.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

class ParticipantListTest : public LotteryFixture
{
protected:
    // Reached through the fixture's draws object, so it drives the same page widgets the tests
    // inspect.
    ParticipantList& List() { return draws.Participants(); }

    // Reads each top-level row's text in the given column, from top to bottom; an empty tree gives
    // an empty list.
    QStringList Column(int column)
    {
        QStringList texts;
        for (int row = 0; row < page.Participants().topLevelItemCount(); ++row)
            texts << page.Participants().topLevelItem(row)->text(column);
        return texts;
    }

    // Returns the first menu action whose text equals the UTF-8 label, or null when none matches.
    QAction* Item(const char* text)
    {
        for (QAction* action : List().Menu().actions()) {
            if (action->text() == QString::fromUtf8(text))
                return action;
        }
        return nullptr;
    }
};

TEST_F(ParticipantListTest, FilterStoresTheMinutesAndRefillsFromOnlineSeats)
{
    // The seat A01 logged in 30 minutes ago and PC-2 29 minutes ago. With 30 typed, only A01
    // qualifies, so the filter keeps seats online for at least that many minutes.
    AddOnlineSeat(QStringLiteral("10.0.0.1"), QStringLiteral("A01"), {}, clock.Now().addSecs(-30 * 60), 0);
    AddOnlineSeat(QStringLiteral("10.0.0.2"), {}, QStringLiteral("PC-2"), clock.Now().addSecs(-29 * 60), 0);
    AddHandParticipant(QStringLiteral("散客"));

    page.OnlineMinutes().setText(QStringLiteral("30"));
    page.FilterButton().click();
    EXPECT_EQ(settings.ReadSetting(Setting::Gifton), QStringLiteral("30"));
    EXPECT_EQ(Column(0), QStringList{"A01"}) << "the refill drops names typed in";
    EXPECT_EQ(Column(2), QStringList{"30"});

    // An empty setting turns the filter off, so a refresh lists both seats; PC-2 is listed under
    // its machine name because its other label is empty.
    SetSetting(Setting::Gifton, QString());
    draws.RefreshParticipants();
    EXPECT_EQ(Column(0), (QStringList{"A01", "PC-2"}));
}

TEST_F(ParticipantListTest, PastedNamesDeletionAndMenuStates)
{
    List().UpdateMenuItems();
    EXPECT_FALSE(Item("删除(&D)")->isEnabled());
    EXPECT_FALSE(Item("全部删除(&Q)")->isEnabled());

    // The text is split on CRLF and whitespace-only lines are skipped. Exact repeats are dropped,
    // but leading spaces are kept, so four lines give two rows with an empty column 1.
    List().AddParticipants(QStringLiteral("贵宾1\r\n  \r\n贵宾1\r\n 散客"));
    EXPECT_EQ(Column(0), (QStringList{"贵宾1", " 散客"}));
    EXPECT_EQ(Column(1), (QStringList{"", ""}));
    // "散客" is new because the leading space counts, while " 散客" already exists, so the count goes
    // from 2 to 3.
    List().AddParticipants(QStringLiteral("散客\r\n 散客"));
    EXPECT_EQ(Column(0).size(), 3) << "\"散客\" differs from \" 散客\"; \" 散客\" repeats";

    // Rows 0 and 2 hold "贵宾1" and "散客", so deleting the selection leaves only " 散客".
    page.Participants().topLevelItem(0)->setSelected(true);
    page.Participants().topLevelItem(2)->setSelected(true);
    List().UpdateMenuItems();
    EXPECT_TRUE(Item("删除(&D)")->isEnabled());
    Item("删除(&D)")->trigger();
    EXPECT_EQ(Column(0), QStringList{" 散客"});

    // The fixture's answer decides the confirmation: Cancel keeps the row, Ok clears it. The
    // question is recorded both times.
    answer = QMessageBox::Cancel;
    Item("全部删除(&Q)")->trigger();
    EXPECT_EQ(Column(0).size(), 1);
    answer = QMessageBox::Ok;
    Item("全部删除(&Q)")->trigger();
    EXPECT_EQ(messages, (QStringList{"确定全部删除?", "确定全部删除?"}));
    EXPECT_TRUE(Column(0).isEmpty());
}

// A name added while "确定全部删除?" is open stays: only the rows asked about go.
TEST_F(ParticipantListTest, ClearingDeletesTheRowsItAskedAbout)
{
    AddHandParticipant(QStringLiteral("散客"));
    onMessage = [this] { AddHandParticipant(QStringLiteral("贵宾")); };
    Item("全部删除(&Q)")->trigger();
    EXPECT_EQ(Column(0), QStringList{"贵宾"});
}

TEST_F(ParticipantListTest, SortDirectionIsSharedByAllColumns)
{
    // The order is plain string order, so "10" comes before "9" and digits come before letters.
    List().AddParticipants(QStringLiteral("b\r\n10\r\n9\r\na"));
    List().SortParticipants(0);
    EXPECT_EQ(Column(0), (QStringList{"10", "9", "a", "b"}));
    List().SortParticipants(0);
    EXPECT_EQ(Column(0), (QStringList{"b", "a", "9", "10"}));
    List().SortParticipants(1); // the next click sorts ascending, whichever column
    // The direction flips on every call, whatever the column, so this fourth call sorts column 0
    // descending again.
    List().SortParticipants(0);
    EXPECT_EQ(Column(0), (QStringList{"b", "a", "9", "10"}));
}

} // namespace
