/*
 * Tests the prize-picking dialog over the fixture database, where the fixture adds two goods
 * classes and three goods. The tests search the dialog's tree, pick a row, type a quantity and
 * confirm. A confirmed choice goes to the highest-ranked PrizeTarget registered in a PrizeTargets
 * object. RecordingTarget stands in for such a target and keeps each choice. Recorder captures
 * each message's icon and text instead of showing a box. The last test also checks the ranking and
 * the lottery page's own target.
 */
#include "counter/services/lottery/PrizeChoiceWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "counter/services/lottery/PrizeTargets.h"
#include "tests/counter/services/lottery/LotteryFixture.h"
#include "tests/support/FindChild.h"

namespace {

// Keeps every choice it is handed, in order, so a test can count and inspect them.
class RecordingTarget final : public PrizeTarget
{
public:
    void SetPrize(const PrizeChoice& choice) override { chosen.append(choice); }
    QList<PrizeChoice> chosen;
};

class PrizeChoiceWindowTest : public LotteryFixture
{
protected:
    // Only the cola is in the first class. The second class has no goods, which the class search
    // below relies on. The other two goods have class 0, and 薯片 gets 0 in the usage column.
    PrizeChoiceWindowTest()
    {
        drinks = static_cast<int>(AddGoodsClass(QStringLiteral("饮料")));
        AddGoodsClass(QStringLiteral("零食"));
        cola = AddItem(QStringLiteral("可乐"), QStringLiteral("6901"), 2, 5, 2, drinks);
        AddItem(QStringLiteral("大可乐'杯"), QStringLiteral("6902"), 9, 8, 1, 0);
        AddItem(QStringLiteral("薯片"), QStringLiteral("6903"), 1, 7, 0, 0); // sold only
    }

    // Inserts a goods row with price 3 and unit 瓶 and returns its new id. The shelf count goes to
    // number, which the quantity check quotes: the cola's 2 appears in the refusal for 3 below.
    int AddItem(const QString& name, const QString& barcode, int shelf, int px, int usage, int classId)
    {
        EXPECT_TRUE(database->Execute(QStringLiteral("INSERT INTO goods (nam,price,dw,tm,number,px,sxe,[class]) "
                                                     "VALUES (?,3,'瓶',?,?,?,?,?)"),
                                      {name, barcode, shelf, px, usage, classId}));
        return static_cast<int>(database->LastInsertId());
    }

    // Collects the text of column 2, the column Choose also searches by name.
    QStringList Listed(PrizeChoiceWindow& window)
    {
        QStringList names;
        auto* list = FindChild<QTreeWidget>(window, "选择奖品列表");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names << list->topLevelItem(row)->text(2);
        return names;
    }

    // Selects the named row the way a click would, by setting it current and selected and emitting
    // itemClicked. It then types the quantity into the combo's edit text and confirms with 按钮2. A
    // failed ASSERT_NE returns only from this helper.
    void Choose(PrizeChoiceWindow& window, const QString& name, const QString& quantity)
    {
        auto* list = FindChild<QTreeWidget>(window, "选择奖品列表");
        QTreeWidgetItem* item = list->findItems(name, Qt::MatchExactly, 2).value(0);
        ASSERT_NE(item, nullptr);
        list->setCurrentItem(item);
        item->setSelected(true);
        emit list->itemClicked(item, 2);
        FindChild<QComboBox>(window, "组合奖励数量1")->setEditText(quantity);
        FindChild<QPushButton>(window, "按钮2")->click();
    }

    // Appends each message's icon to icons and its text to the fixture's messages, so the two
    // lists stay in step.
    PrizeChoiceWindow::ShowMessage Recorder()
    {
        return [this](QMessageBox::Icon icon, const QString& text) {
            icons << icon;
            messages << text;
        };
    }

    QList<QMessageBox::Icon> icons;
    int drinks = 0;
    int cola = 0;
};

TEST_F(PrizeChoiceWindowTest, SearchesOnlyPrizeGoodsByClassKeywordAndBarcode)
{
    PrizeTargets targets;
    PrizeChoiceWindow window(*database, targets, Recorder());
    // Both prize goods are listed at first and 薯片 is not; the quantity combo starts at "1".
    EXPECT_EQ(Listed(window), (QStringList{"大可乐'杯", "可乐"}));
    EXPECT_EQ(FindChild<QComboBox>(window, "组合奖励数量1")->currentText(), QStringLiteral("1"));

    const struct
    {
        int classIndex;
        const char* keyword;
        const char* barcode;
        QStringList expected;
    } cases[] = {
        {1, "", "", {"可乐"}},
        {2, "", "", {}},
        {0, "'", "", {"大可乐'杯"}},
        {0, "可乐", "", {"大可乐'杯", "可乐"}},
        {0, "", "6901", {"可乐"}},
        {0, "", "690", {}},
        {0, "", "6903", {}}, // sold only, never a prize
    };
    // Each case sets all three fields before searching, so no filter carries over from the case
    // before.
    for (const auto& c : cases) {
        FindChild<QComboBox>(window, "商品搜索类别")->setCurrentIndex(c.classIndex);
        FindChild<QLineEdit>(window, "编辑框1")->setText(QString::fromUtf8(c.keyword));
        FindChild<QLineEdit>(window, "编辑框5")->setText(QString::fromUtf8(c.barcode));
        FindChild<QPushButton>(window, "按钮1")->click();
        EXPECT_EQ(Listed(window), c.expected) << c.classIndex << c.keyword << c.barcode;
    }
}

TEST_F(PrizeChoiceWindowTest, QuantityIsCheckedAndTheParsedNumberFillsTheTarget)
{
    PrizeTargets targets;
    RecordingTarget page;
    targets.Register(&page, PrizeTargets::LotteryPageRank);
    PrizeChoiceWindow window(*database, targets, Recorder());

    // Confirming with no row selected gives the Information message; each refused quantity below
    // gives a Warning.
    FindChild<QPushButton>(window, "按钮2")->click();
    // "0" and "abc" are both treated as not greater than zero. "3" is more than the cola's shelf
    // count of 2.
    for (const char* refused : {"0", "abc", "3"})
        Choose(window, QStringLiteral("可乐"), QString::fromUtf8(refused));
    EXPECT_EQ(messages,
              (QStringList{"您没有选中用作奖励的奖品!",
                           "奖励数量不能小于等于0啊!",
                           "奖励数量不能小于等于0啊!",
                           "奖品上架数量只有2瓶,不足以奖励3瓶吧!"}));
    EXPECT_EQ(icons,
              (QList<QMessageBox::Icon>{
                  QMessageBox::Information, QMessageBox::Warning, QMessageBox::Warning, QMessageBox::Warning}));
    EXPECT_TRUE(page.chosen.isEmpty());

    // "2abc" is accepted: its leading digits give 2, and the target receives "2" rather than the
    // typed text.
    Choose(window, QStringLiteral("可乐"), QStringLiteral("2abc"));
    ASSERT_EQ(page.chosen.size(), 1);
    EXPECT_EQ(page.chosen[0].goodsId, cola);
    EXPECT_EQ(page.chosen[0].name, QStringLiteral("可乐"));
    EXPECT_EQ(page.chosen[0].quantity, QStringLiteral("2"));
    EXPECT_EQ(page.chosen[0].unit, QStringLiteral("瓶"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(PrizeChoiceWindowTest, TheHighestRankedOpenWindowTakesTheChoice)
{
    PrizeTargets targets;
    RecordingTarget lottery, item, added;
    // Registration order does not decide the target: AddTimedDrawRank outranks TimedDrawItemRank,
    // which outranks LotteryPageRank. Unregistering falls back to the next rank.
    targets.Register(&lottery, PrizeTargets::LotteryPageRank);
    targets.Register(&added, PrizeTargets::AddTimedDrawRank);
    targets.Register(&item, PrizeTargets::TimedDrawItemRank);
    EXPECT_EQ(targets.Current(), &added);
    targets.Unregister(&added);
    EXPECT_EQ(targets.Current(), &item);
    targets.Unregister(&item);
    EXPECT_EQ(targets.Current(), &lottery);

    // The page's own target: name, goods id, quantity and unit land in its controls.
    draws.Targets().Current()->SetPrize({cola, QStringLiteral("可乐"), QStringLiteral("2"), QStringLiteral("瓶")});
    EXPECT_EQ(page.PrizeName().text(), QStringLiteral("可乐"));
    // The goods id is kept as a property on the name field and compared here as text.
    EXPECT_EQ(page.PrizeName().property(LotteryPage::PrizeGoodsIdProperty).toString(), QString::number(cola));
    EXPECT_EQ(page.Quantity().text(), QStringLiteral("2"));
    EXPECT_EQ(page.Unit().text(), QStringLiteral("瓶"));
}

} // namespace
