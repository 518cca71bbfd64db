/*
 * Checks the goods search box widget over a database seeded with two goods classes and three
 * goods, one of them prize only. The tests read the tree's columns and drive the class filter and
 * search button. They also check how the context menu, focus changes and row signals follow the
 * list's selection and current item.
 */
#include "counter/shop/goods/GoodsSearchBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/counter/support/HandlerFixture.h"

namespace {

class GoodsSearchBoxTest : public HandlerFixture
{
protected:
    // Classes and goods are added before the combo is filled and the first search runs, so both
    // already reflect them when each test starts.
    GoodsSearchBoxTest()
    {
        drinks = static_cast<int>(AddGoodsClass(QStringLiteral("饮料")));
        AddGoodsClass(QStringLiteral("零食"));
        AddGoods(QStringLiteral("可乐"), 3, 10, 0, drinks);
        AddGoods(QStringLiteral("雪碧"), 3.5, 5, 2);
        AddGoods(QStringLiteral("奖杯"), 9, 1, 1);
        box.FillGoodsClassCombo();
        box.SearchGoods();
    }

    QTreeWidget& List() { return box.GoodsList(); }
    // Finds a context-menu action by its exact text, mnemonic included, and returns nullptr if
    // none matches.
    QAction* Item(const char* text)
    {
        for (QAction* action : box.Menu().actions()) {
            if (action->text() == QString::fromUtf8(text))
                return action;
        }
        return nullptr;
    }

    int drinks = 0;
    GoodsSearchBox box{*database};
};

TEST_F(GoodsSearchBoxTest, ListsGoodsForSaleWithClassAndPrice)
{
    ASSERT_EQ(List().topLevelItemCount(), 2); // the prize-only 奖杯 never shows
    const QTreeWidgetItem* cola = List().findItems(QStringLiteral("可乐"), Qt::MatchExactly, 1).value(0);
    ASSERT_NE(cola, nullptr);
    EXPECT_EQ(cola->text(3), QStringLiteral("饮料"));
    EXPECT_EQ(cola->text(5), QStringLiteral("3"));
    EXPECT_EQ(cola->text(6), QStringLiteral("10"));
    EXPECT_FALSE(cola->icon(0).isNull()); // tag 1 热销

    auto* classes = box.findChild<QComboBox*>(QStringLiteral("商品搜索类别"));
    // Three entries: the no-limit choice first, then the two classes.
    EXPECT_EQ(classes->count(), 3);
    EXPECT_EQ(classes->itemText(0), QStringLiteral("不限"));
    classes->setCurrentIndex(classes->findData(drinks));
    box.findChild<QPushButton*>(QStringLiteral("销售搜索商品"))->click();
    ASSERT_EQ(List().topLevelItemCount(), 1);
    EXPECT_EQ(List().topLevelItem(0)->text(1), QStringLiteral("可乐"));
}

TEST_F(GoodsSearchBoxTest, MenuItemsFollowTheSelection)
{
    const struct
    {
        int selected;
        bool add;
        bool copy;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const auto& c : cases) {
        List().clearSelection();
        for (int row = 0; row < c.selected; ++row)
            List().topLevelItem(row)->setSelected(true);
        box.UpdateMenuItems();
        EXPECT_EQ(Item("加入购物车(&A)")->isEnabled(), c.add) << c.selected;
        EXPECT_EQ(Item("复制商品条码(&C)")->isEnabled(), c.copy) << c.selected;
        EXPECT_TRUE(Item("刷新(&F)")->isEnabled());
    }
    // Leaving the list clears its selection; the menu popping up does not.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&List(), &popup);
    // The last case left two rows selected, and a focus loss caused by a popup keeps both.
    EXPECT_EQ(List().selectedItems().size(), 2);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&List(), &leave);
    EXPECT_TRUE(List().selectedItems().isEmpty());
    EXPECT_EQ(List().currentItem(), nullptr);
}

TEST_F(GoodsSearchBoxTest, RowEventsAndMenuCarryTheBarcode)
{
    QStringList events;
    QObject::connect(&box, &GoodsSearchBox::GoodsCurrentChanged, [&](const QString& b) { events << "current " + b; });
    QObject::connect(&box, &GoodsSearchBox::GoodsActivated, [&](const QString& b) { events << "activated " + b; });
    QObject::connect(&box, &GoodsSearchBox::AddToCartRequested, [&](const QString& b) { events << "add " + b; });
    QTreeWidgetItem* first = List().topLevelItem(0);
    List().setCurrentItem(first);
    emit List().itemActivated(first, 1);
    Item("加入购物车(&A)")->trigger();
    Item("复制商品条码(&C)")->trigger();
    const QString barcode = first->text(2);
    // Copying fills the clipboard but emits none of the three signals. The barcode is read from
    // column 2.
    EXPECT_EQ(events, (QStringList{"current " + barcode, "activated " + barcode, "add " + barcode}));
    EXPECT_EQ(QApplication::clipboard()->text(), barcode);
}

} // namespace
