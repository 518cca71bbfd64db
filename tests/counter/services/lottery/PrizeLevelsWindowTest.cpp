/*
 * Tests the prize level dialog over the fixture database. 按钮1 and 按钮2 open the edit panel 外形框1 for
 * a new level or the current one. 按钮4 or Enter saves, 按钮5 cancels and 按钮3 deletes the current
 * level. The gift_name table is read back after each step, and the last test checks that the
 * lottery page's level combo is rebuilt from it.
 */
#include "counter/services/lottery/PrizeLevelsWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "tests/counter/services/lottery/LotteryFixture.h"
#include "tests/support/FindChild.h"

namespace {

class PrizeLevelsWindowTest : public LotteryFixture
{
protected:
    // Finds a named child of the dialog under test.
    template <class T> T* Child(const char* name) { return FindChild<T>(window, name); }

    // Opens the panel with the given button, types the name and saves with 按钮4.
    void Type(const char* button, const QString& name)
    {
        Child<QPushButton>(button)->click();
        Child<QLineEdit>("编辑框1")->setText(name);
        Child<QPushButton>("按钮4")->click();
    }

    QStringList Levels() { return Rows(QStringLiteral("select nam from gift_name")); }

    // Built over the fixture's database, which the base class constructs first.
    PrizeLevelsWindow window{*database};
};

TEST_F(PrizeLevelsWindowTest, AddRenameAndDeleteLevels)
{
    EXPECT_FALSE(Child<QPushButton>("按钮2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("按钮3")->isEnabled());

    Type("按钮1", QStringLiteral("  ")); // no name: nothing stored, the panel stays
    EXPECT_TRUE(Levels().isEmpty());
    EXPECT_TRUE(Child<QFrame>("外形框1")->isVisibleTo(&window));
    // The same name is stored twice. A save hides the panel, and 按钮2 turns on once a level exists.
    Type("按钮1", QStringLiteral("一等奖"));
    Type("按钮1", QStringLiteral("一等奖"));
    EXPECT_EQ(Levels(), (QStringList{"一等奖", "一等奖"}));
    EXPECT_TRUE(Child<QPushButton>("按钮2")->isEnabled());
    EXPECT_FALSE(Child<QFrame>("外形框1")->isVisibleTo(&window));

    // Renaming fills the editor with the current name. After one cancelled and one saved rename
    // there are still two rows, and only row 0 has changed.
    Child<QListWidget>("列表框1")->setCurrentRow(0);
    Child<QPushButton>("按钮2")->click();
    EXPECT_EQ(Child<QLineEdit>("编辑框1")->text(), QStringLiteral("一等奖"));
    Child<QLineEdit>("编辑框1")->setText(QStringLiteral("特等奖"));
    Child<QPushButton>("按钮5")->click(); // cancel stores nothing
    Type("按钮2", QStringLiteral("特等奖"));
    EXPECT_EQ(Levels(), (QStringList{"特等奖", "一等奖"}));

    // Deleting row 0 twice empties the table, and then 按钮2 and 按钮3 turn off again.
    for (int i = 0; i < 2; ++i) {
        Child<QListWidget>("列表框1")->setCurrentRow(0);
        Child<QPushButton>("按钮3")->click();
    }
    EXPECT_TRUE(Levels().isEmpty());
    EXPECT_FALSE(Child<QPushButton>("按钮2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("按钮3")->isEnabled());
}

TEST_F(PrizeLevelsWindowTest, EnterSavesOnceAndHidesThePanel)
{
    // Shown so that key clicks reach the editor and isVisible reflects the panel.
    window.show();
    auto* panel = Child<QFrame>("外形框1");
    auto* name = Child<QLineEdit>("编辑框1");
    Child<QPushButton>("按钮1")->click();
    QTest::keyClick(name, Qt::Key_Return); // nothing typed: nothing stored
    EXPECT_TRUE(Levels().isEmpty());
    EXPECT_TRUE(panel->isVisible());

    name->insert(QStringLiteral("一等奖"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Levels(), QStringList{"一等奖"});
    EXPECT_FALSE(panel->isVisible()) << "the dialog's default button did not open the panel again";
    Child<QPushButton>("按钮1")->click();
    name->insert(QStringLiteral("二等奖"));
    // The keypad Enter key saves just like Return.
    QTest::keyClick(name, Qt::Key_Enter);
    EXPECT_EQ(Levels(), (QStringList{"一等奖", "二等奖"}));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PrizeLevelsWindowTest, TheLevelComboIsRefilledAndCleared)
{
    Type("按钮1", QStringLiteral("一等奖"));
    Type("按钮1", QStringLiteral("二等奖"));
    // A stale entry is made current. The refill replaces every entry and leaves no current item,
    // so the current text is empty.
    page.Level().addItem(QStringLiteral("旧的"));
    page.Level().setCurrentIndex(0);
    draws.FillPrizeNameCombo();
    EXPECT_EQ(page.Level().count(), 2);
    EXPECT_EQ(page.Level().itemText(1), QStringLiteral("二等奖"));
    EXPECT_EQ(page.Level().currentIndex(), -1);
    EXPECT_EQ(page.Level().currentText(), QString());
}

} // namespace
