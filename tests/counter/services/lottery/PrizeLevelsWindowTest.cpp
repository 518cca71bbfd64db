#include "counter/services/lottery/PrizeLevelsWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "tests/counter/services/lottery/LotteryFixture.h"

namespace {

class PrizeLevelsWindowTest : public LotteryFixture
{
protected:
    template <class T> T* Child(const char* name) { return window.findChild<T*>(QString::fromUtf8(name)); }

    void Type(const char* button, const QString& name)
    {
        Child<QPushButton>(button)->click();
        Child<QLineEdit>("编辑框1")->setText(name);
        Child<QPushButton>("按钮4")->click();
    }

    QStringList Levels() { return Rows(QStringLiteral("select nam from gift_name")); }

    PrizeLevelsWindow window{*database};
};

TEST_F(PrizeLevelsWindowTest, AddRenameAndDeleteLevels)
{
    EXPECT_FALSE(Child<QPushButton>("按钮2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("按钮3")->isEnabled());

    Type("按钮1", QString());
    Type("按钮1", QStringLiteral("一等奖"));
    Type("按钮1", QStringLiteral("一等奖"));
    EXPECT_EQ(Levels(), (QStringList{"", "一等奖", "一等奖"}));
    EXPECT_TRUE(Child<QPushButton>("按钮2")->isEnabled());
    EXPECT_FALSE(Child<QFrame>("外形框1")->isVisibleTo(&window));

    Child<QListWidget>("列表框1")->setCurrentRow(0);
    Child<QPushButton>("按钮2")->click();
    EXPECT_EQ(Child<QLineEdit>("编辑框1")->text(), QString());
    Child<QLineEdit>("编辑框1")->setText(QStringLiteral("特等奖"));
    Child<QPushButton>("按钮5")->click(); // cancel stores nothing
    Type("按钮2", QStringLiteral("特等奖"));
    EXPECT_EQ(Levels(), (QStringList{"特等奖", "一等奖", "一等奖"}));

    for (int i = 0; i < 3; ++i) {
        Child<QListWidget>("列表框1")->setCurrentRow(0);
        Child<QPushButton>("按钮3")->click();
    }
    EXPECT_TRUE(Levels().isEmpty());
    EXPECT_FALSE(Child<QPushButton>("按钮2")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("按钮3")->isEnabled());
}

TEST_F(PrizeLevelsWindowTest, TheLevelComboIsRefilledAndCleared)
{
    Type("按钮1", QStringLiteral("一等奖"));
    Type("按钮1", QStringLiteral("二等奖"));
    page.Level().addItem(QStringLiteral("旧的"));
    page.Level().setCurrentIndex(0);
    draws.FillPrizeNameCombo();
    EXPECT_EQ(page.Level().count(), 2);
    EXPECT_EQ(page.Level().itemText(1), QStringLiteral("二等奖"));
    EXPECT_EQ(page.Level().currentIndex(), -1);
    EXPECT_EQ(page.Level().currentText(), QString());
}

} // namespace
