/*
 * Tests GoodsPage: filling the goods list and its status totals, search filters, enabling menu
 * actions from the selection, confirmed deletes, the side panel shown on a click, refusing
 * pictures that are database files, and putting stock on the shelf. Names reads back the name
 * column, Search sets the class combo, barcode and keyword fields and then clicks search, and
 * SelectRows sets the selection. FillGoodsList must run before the list has rows, and
 * FillClassFilterCombos before Search picks a class by index.
 */
#include "manager/goods/GoodsPage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "manager/login/ManagerState.h"
#include "manager/stock/StockInPanel.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"
#include "tests/support/DatabaseFileProbe.h"
#include "tests/support/LogCapture.h"

namespace {

class GoodsPageTest : public ManagerFixture
{
protected:
    QStringList Names() const
    {
        QStringList names;
        for (int row = 0; row < m_page.List().topLevelItemCount(); ++row)
            names.append(m_page.List().topLevelItem(row)->text(GoodsPage::NameColumn));
        return names;
    }

    void Search(int classIndex, const QString& barcode, const QString& keyword)
    {
        // The class index counts from the combo's first entry, 不限, so 0 means any class.
        m_page.findChild<QComboBox*>(u"商品搜索类别"_qs)->setCurrentIndex(classIndex);
        m_page.findChild<QLineEdit*>(u"编辑框5"_qs)->setText(barcode);
        m_page.findChild<QLineEdit*>(u"编辑框1"_qs)->setText(keyword);
        m_page.findChild<QPushButton*>(u"按钮1"_qs)->click();
    }

    bool Enabled(const char16_t* item) const
    {
        // Actions are found by object name, which matches their menu text here.
        return m_page.findChild<QAction*>(QString::fromUtf16(item))->isEnabled();
    }

    // setCurrentItem with NoUpdate moves the current row without touching the selection just made.
    void SelectRows(const QList<int>& rows)
    {
        m_page.List().clearSelection();
        for (const int row : rows)
            m_page.List().topLevelItem(row)->setSelected(true);
        if (!rows.isEmpty())
            m_page.List().setCurrentItem(
                m_page.List().topLevelItem(rows.constFirst()), 0, QItemSelectionModel::NoUpdate);
    }

    ManagerState m_state;
    GoodsPage m_page{*m_database, m_state, m_folder.Path()};
};

TEST_F(GoodsPageTest, ListShowsTheColumnsAndTheWholeTablesTotals)
{
    const int drinks = AddClass(u"饮料"_qs);
    AddGoods(u"可乐"_qs,
             u"6901"_qs,
             QStringLiteral("[number]=5,ckkc=2,px=1,price=12.5,jj=2,sx=2,sxe=2,[class]=%1").arg(drinks));
    // Class 99 matches no class row, so its class column stays empty.
    AddGoods(u"薯片"_qs, u"6902"_qs, u"[number]=12,px=3,sx=0,sxe=1,[class]=99"_qs);
    AddGoods(u"雪碧"_qs, u"6903"_qs, u"[number]=0,px=1,sx=3"_qs);
    m_page.FillGoodsList();
    // The higher px comes first; 可乐 and 雪碧 share px 1 and appear in the order they were added.
    EXPECT_EQ(Names(), (QStringList{u"薯片"_qs, u"可乐"_qs, u"雪碧"_qs}));
    // Total stock 17 is the shelf numbers 5 + 12 + 0; the 2 in 可乐's ckkc is not counted.
    EXPECT_EQ(m_page.StatusText().toStdString(), "商品品种总量: 3 种,当前列表: 3 种商品.总库存: 17 件.");

    const QTreeWidgetItem* cola = m_page.List().topLevelItem(1);
    // Column 0 holds only the icon; sx 2 together with sxe 2 shows as 商品+奖品.
    const QStringList expected{u""_qs,
                               u"1"_qs,
                               u"可乐"_qs,
                               u"6901"_qs,
                               u"饮料"_qs,
                               u"12.5"_qs,
                               u"瓶"_qs,
                               u"5"_qs,
                               u"2"_qs,
                               u"2"_qs,
                               u"商品+奖品"_qs};
    for (int column = 0; column < expected.size(); ++column)
        EXPECT_EQ(cola->text(column), expected[column]) << column;
    // Only 可乐's row carries an icon in column 0.
    EXPECT_FALSE(cola->icon(0).isNull());
    EXPECT_TRUE(m_page.List().topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(m_page.List().topLevelItem(0)->text(GoodsPage::ClassColumn).isEmpty());
    EXPECT_EQ(m_page.List().topLevelItem(0)->text(GoodsPage::UsageColumn).toStdString(), "奖品");

    // A filtered list still counts the whole table.
    m_page.FillClassFilterCombos();
    // The list narrows to 可乐, but the totals still count all three rows.
    Search(0, {}, u"乐"_qs);
    EXPECT_EQ(m_page.StatusText().toStdString(), "商品品种总量: 3 种,当前列表: 1 种商品.总库存: 17 件.");
}

TEST_F(GoodsPageTest, SearchFiltersByClassExactBarcodeAndLiteralKeyword)
{
    const int drinks = AddClass(u"饮料"_qs);
    // 可口可乐 and 100%果汁 have barcodes 6901 and 69012, so a barcode search for 6901 shows whether
    // matching is exact.
    AddGoods(u"可口可乐"_qs, u"6901"_qs, QStringLiteral("[class]=%1").arg(drinks));
    AddGoods(u"100%果汁"_qs, u"69012"_qs, QStringLiteral("[class]=%1").arg(drinks));
    // The underscore is kept in the name so a keyword of 可_ can show it is matched literally.
    AddGoods(u"可_乐"_qs, u"7001"_qs);
    m_page.FillClassFilterCombos();
    auto* classes = m_page.findChild<QComboBox*>(u"商品搜索类别"_qs);
    ASSERT_EQ(classes->count(), 2);
    EXPECT_EQ(classes->itemText(0).toStdString(), "不限");

    const struct
    {
        int classIndex;
        QString barcode, keyword;
        QStringList names;
    } cases[] = {
        {0, {}, u"可乐"_qs, {u"可口可乐"_qs}},         // in the middle of the name
        {0, {}, u"%"_qs, {u"100%果汁"_qs}},            // "%" is no wildcard
        {0, {}, u"可_"_qs, {u"可_乐"_qs}},             // nor is "_"
        {0, u"6901"_qs, {}, {u"可口可乐"_qs}},         // the whole barcode only
        {1, {}, {}, {u"可口可乐"_qs, u"100%果汁"_qs}}, // a class
        {0, {}, u"'"_qs, {}},
    };
    for (const auto& [classIndex, barcode, keyword, names] : cases) {
        Search(classIndex, barcode, keyword);
        EXPECT_EQ(Names(), names) << keyword.toStdString() << barcode.toStdString();
    }
}

TEST_F(GoodsPageTest, MenuAndDeletesFollowTheSelection)
{
    ModalAnswerer answerer;
    m_page.FillGoodsList();
    m_page.UpdateGoodsMenu();
    // With an empty list, only adding and refreshing are enabled.
    for (const char16_t* item :
         {u"修改商品", u"删除", u"打开图片位置", u"上架商品", u"下架全部", u"全部删除", u"复制商品条码"})
        EXPECT_FALSE(Enabled(item)) << QString::fromUtf16(item).toStdString();
    EXPECT_TRUE(Enabled(u"添加商品"));
    EXPECT_TRUE(Enabled(u"刷新"));

    for (const auto& name : {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs})
        AddGoods(name, name);
    m_page.FillGoodsList();
    // Three rows selected: both deletes are enabled, but copying a barcode is not.
    SelectRows({0, 1, 2});
    m_page.UpdateGoodsMenu();
    EXPECT_TRUE(Enabled(u"删除"));
    EXPECT_TRUE(Enabled(u"全部删除"));
    EXPECT_FALSE(Enabled(u"复制商品条码"));

    // Cancel deletes nothing.
    answerer.QueueButton(QMessageBox::Cancel);
    m_page.DeleteSelectedGoodsAsked();
    EXPECT_EQ(m_page.List().topLevelItemCount(), 4);
    // The rows asked about go, even when the selection changes while the question is open.
    answerer.QueueButton(QMessageBox::Ok, [this] { SelectRows({3}); });
    m_page.DeleteSelectedGoodsAsked();
    // Both calls asked the same question about three items, including the cancelled one.
    EXPECT_EQ(answerer.Texts(), QStringList(2, u"确定要删除选中的3个商品?"_qs));
    EXPECT_EQ(Names(), QStringList{u"d"_qs});

    answerer.QueueButton(QMessageBox::Ok);
    m_page.DeleteAllGoodsAsked();
    EXPECT_EQ(answerer.Texts().constLast().toStdString(), "确定要删除全部商品?");
    EXPECT_EQ(m_page.List().topLevelItemCount(), 0);
}

TEST_F(GoodsPageTest, AClickShowsTheItemInTheSidePanel)
{
    QImage picture(150, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir(m_folder.Path()).mkpath(u"img"_qs);
    ASSERT_TRUE(picture.save(m_folder.FilePath(u"img/0123456789ABCDEF.jpg"_qs), "JPEG"));
    AddGoods(u"可乐"_qs, u"6901"_qs, u"img='0123456789ABCDEF',jj=1.5,px=2"_qs);
    // An img that climbs out of the img folder gets no picture.
    AddGoods(u"雪碧"_qs, u"6902"_qs, u"img='../../etc/passwd',px=1"_qs);
    m_page.FillGoodsList();
    auto* name = m_page.findChild<QLineEdit*>(u"编辑框商品名"_qs);
    auto* box = m_page.findChild<QLabel*>(u"图片框1"_qs);
    const std::tuple<int, const char*, bool> rows[] = {{0, "可乐", true}, {1, "雪碧", false}};
    for (const auto& [row, expected, hasPicture] : rows) {
        QTreeWidgetItem* item = m_page.List().topLevelItem(row);
        m_page.List().setCurrentItem(item);
        emit m_page.List().itemClicked(item, 1);
        EXPECT_EQ(name->text().toStdString(), expected);
        EXPECT_EQ(!box->pixmap().isNull(), hasPicture) << expected;
    }
    // That row's picture column is empty, not a path outside img.
    EXPECT_TRUE(m_page.List().topLevelItem(1)->text(GoodsPage::PictureColumn).isEmpty());
    // The purchase field shows 0 for 雪碧 after 可乐's 1.5, so every click refills it.
    EXPECT_EQ(m_page.findChild<QLineEdit*>(u"编辑框进价"_qs)->text(), u"0"_qs);
    // An item without a picture names the img folder followed by ".jpg".
    AddGoods(u"芬达"_qs, u"6903"_qs, u"px=0"_qs);
    m_page.FillGoodsList();
    EXPECT_EQ(m_page.List().topLevelItem(2)->text(GoodsPage::PictureColumn), m_folder.Path() + u"/img/.jpg"_qs);
}

TEST_F(GoodsPageTest, APictureThatIsAFileOfTheOpenDatabaseIsNeverOpened)
{
    ASSERT_TRUE(QDir(m_folder.Path()).mkpath(u"img"_qs));
    // The lock count before any click; opening a database file as a picture would change it.
    const int locks = DatabaseLocksHeld(m_database.Path());
    ASSERT_GT(locks, 0);
    const std::vector<DatabaseSpelling> links =
        DatabaseLinks(m_database.Path(), m_folder.FilePath(u"img/A1.jpg"_qs), m_folder.FilePath(u"img/B2.jpg"_qs));
    for (const DatabaseSpelling& link : links) {
        const QString name = QFileInfo(link.path).completeBaseName();
        AddGoods(name, name, u"img='"_qs + name + u"'"_qs);
    }
    m_page.FillGoodsList();
    auto* box = m_page.findChild<QLabel*>(u"图片框1"_qs);
    ASSERT_EQ(m_page.List().topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const LogCapture log;
        QTreeWidgetItem* item = m_page.List().topLevelItem(row);
        m_page.List().setCurrentItem(item);
        emit m_page.List().itemClicked(item, 1);
        // Clicking such a row shows no picture, leaves SQLite's locks as they were, and logs a
        // warning naming the file.
        EXPECT_TRUE(box->pixmap().isNull()) << item->text(GoodsPage::NameColumn).toStdString();
        EXPECT_EQ(DatabaseLocksHeld(m_database.Path()), locks) << item->text(GoodsPage::NameColumn).toStdString();
        EXPECT_TRUE(log.Warnings().join(u'\n').contains(u"/img/"_qs + item->text(GoodsPage::NameColumn)))
            << "the refusal is logged";
    }
}

TEST_F(GoodsPageTest, PutAllOnTheShelfMovesTheWholeWarehouse)
{
    const int cola = AddGoods(u"可乐"_qs, u"6901"_qs, u"ckkc=6,[number]=1"_qs);
    AddGoods(u"雪碧"_qs, u"6902"_qs, u"ckkc=0"_qs);
    m_page.FillGoodsList();
    SelectRows({0});
    // The selected 可乐 moves its warehouse stock of 6 onto its shelf stock of 1, giving 7, in both
    // the row and the list.
    m_page.PutAllOnShelf();
    EXPECT_EQ(GoodsValue(cola, u"ckkc"_qs), u"0"_qs);
    EXPECT_EQ(GoodsValue(cola, u"[number]"_qs), u"7"_qs);
    EXPECT_EQ(m_page.List().topLevelItem(0)->text(GoodsPage::ShelfColumn), u"7"_qs);
    // Nothing in the warehouse: nothing happens, nothing is asked.
    ModalAnswerer answerer;
    SelectRows({1});
    // 雪碧 has ckkc 0, so nothing changes and no box comes up.
    m_page.PutAllOnShelf();
    EXPECT_TRUE(answerer.Texts().isEmpty());
}

} // namespace
