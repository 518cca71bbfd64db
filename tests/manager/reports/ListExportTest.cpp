/*
 * Checks that ExportListToFile writes a QTreeWidget's header titles and rows into the first sheet
 * of an xlsx file, and that it guards an existing file. The goods case fills a real GoodsPage from
 * two added goods and exports it with GoodsPage::TagRole, then reads the file back through
 * ReadFirstSheet. The second case covers replacing an existing file. A No answer keeps the file,
 * and so does a failed write. An empty list is written as an empty sheet. The fixture's
 * ModalAnswerer records every message box and supplies the answers queued for it.
 */
#include "manager/reports/ListExport.h"

#include <QTreeWidget>

#include "manager/goods/GoodsPage.h"
#include "manager/login/ManagerState.h"
#include "tests/manager/support/ManagerFixture.h"
#include "tests/manager/support/ModalAnswerer.h"
#include "tests/support/XlsxReader.h"

namespace {

class ListExportTest : public ManagerFixture
{
protected:
    ModalAnswerer m_answerer;
};

TEST_F(ListExportTest, GoodsListWritesTitlesRowsAndTagWords)
{
    // The column settings decide the cells checked below: sx=2 gives the tag word in a2, and sx=0
    // gives an empty a3.
    AddGoods(u"可乐"_qs, u"6901"_qs, u"sx=2,price=12.5,px=2"_qs);
    AddGoods(u"雪碧"_qs, u"6902"_qs, u"sx=0,px=1"_qs);
    ManagerState state;
    GoodsPage page(*m_database, state, m_folder.Path());
    page.FillGoodsList();
    const QString path = m_folder.FilePath(u"goods.xlsx"_qs);
    // Passing the tag role is what fills column A with tag words. That column's header title is
    // empty, which is why a1 is checked against an empty string.
    ASSERT_TRUE(ExportListToFile(nullptr, page.List(), path, GoodsPage::TagRole));

    const XlsxSheet sheet = ReadFirstSheet(path);
    ASSERT_TRUE(sheet.valid);
    // allText means every cell was stored as text, so the price is compared as the string "12.5".
    EXPECT_TRUE(sheet.allText);
    EXPECT_EQ(sheet.cells.value(u"a1"_qs), QString());
    EXPECT_EQ(sheet.cells.value(u"b1"_qs).toStdString(), "排序");
    EXPECT_EQ(sheet.cells.value(u"c1"_qs).toStdString(), "商品名称");
    EXPECT_EQ(sheet.cells.value(u"a2"_qs).toStdString(), "推荐");
    EXPECT_EQ(sheet.cells.value(u"c2"_qs).toStdString(), "可乐");
    EXPECT_EQ(sheet.cells.value(u"f2"_qs), u"12.5"_qs);
    // An empty tag is still written as a cell rather than left out of the sheet.
    EXPECT_TRUE(sheet.cells.contains(u"a3"_qs));
    EXPECT_EQ(sheet.cells.value(u"a3"_qs), QString());
    EXPECT_EQ(sheet.cells.value(u"c3"_qs).toStdString(), "雪碧");
    // A new path needs no replace question, so no box of any kind appears.
    EXPECT_TRUE(m_answerer.Texts().isEmpty());
}

TEST_F(ListExportTest, AnExistingFileIsReplacedOnlyWhenTheStaffSayYes)
{
    QTreeWidget list;
    list.setHeaderLabels({u"班次"_qs, u"值班人"_qs});
    const QString path = m_folder.FilePath(u"sub/交班.xlsx"_qs);
    // The file sits in a subfolder, yet the question quotes only the file name.
    m_folder.WriteFile(u"sub/交班.xlsx"_qs, "old");

    m_answerer.QueueButton(QMessageBox::No);
    // The No answer makes the call return false before anything is written.
    EXPECT_FALSE(ExportListToFile(nullptr, list, path));
    EXPECT_EQ(m_folder.ReadFile(u"sub/交班.xlsx"_qs), "old");
    ASSERT_EQ(m_answerer.Boxes().size(), 1);
    EXPECT_EQ(m_answerer.Boxes()[0].text.toStdString(), "交班.xlsx 已存在.\r\n要替换它吗?");
    EXPECT_EQ(m_answerer.Boxes()[0].icon, QMessageBox::Warning);

    // A cell too long for a sheet: the write fails, the old file stays and the staff are told.
    auto* row = new QTreeWidgetItem(QStringList{u"1"_qs, QString(40000, u'x')});
    // 40000 characters is more than an xlsx cell may hold (32767), so the write itself fails after
    // the Yes answer.
    list.addTopLevelItem(row);
    m_answerer.QueueButton(QMessageBox::Yes);
    EXPECT_FALSE(ExportListToFile(nullptr, list, path));
    EXPECT_EQ(m_folder.ReadFile(u"sub/交班.xlsx"_qs), "old");
    EXPECT_EQ(m_answerer.Texts().constLast().toStdString(), "导出失败!文件无法写入!");

    // An empty list replaces it with an empty sheet.
    list.clear();
    // The question is asked on every export to an existing path, so each attempt needs its own
    // queued Yes.
    m_answerer.QueueButton(QMessageBox::Yes);
    EXPECT_TRUE(ExportListToFile(nullptr, list, path));
    const XlsxSheet sheet = ReadFirstSheet(path);
    EXPECT_TRUE(sheet.valid);
    EXPECT_TRUE(sheet.cells.isEmpty());
}

} // namespace
