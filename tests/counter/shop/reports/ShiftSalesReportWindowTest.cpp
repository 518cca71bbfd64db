/*
 * Drives ShiftSalesReportWindow over a test database to check its grids, status texts, printouts
 * and search. The fixture seeds three goods, two paid order lines in shift 7 (2 可乐, 1 果汁) and one
 * prize. It opens the window with a ShiftReportMemory, a recording QtPrinterUnit and a fake clock.
 * Grids are found by object name. The memory supplies the start tab and receives the search
 * filter.
 */
#include "counter/shop/reports/ShiftSalesReportWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

#include "counter/shop/reports/GridPrint.h"
#include "platform/printer/QtPrinterUnit.h"
#include "tests/support/FakeClock.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class ShiftSalesReportWindowTest : public ::testing::Test
{
protected:
    ShiftSalesReportWindowTest()
    {
        EXPECT_TRUE(m_database->Execute(QStringLiteral(
            "INSERT INTO goods (nam,tm,px,sx,number,price,dw) VALUES ('可乐','6901',3,1,20,2.5,'瓶'),"
            "('雪碧','6902',2,0,10,3,'瓶'),('果汁','6903',1,3,5,4,'盒')")));
        EXPECT_TRUE(m_database->Execute(QStringLiteral(
            "INSERT INTO [order] (spm,tm,sl,price,sty,bc) VALUES ('可乐','6901',2,2.5,1,7),('果汁','6903',1,4,1,7)")));
        EXPECT_TRUE(m_database->Execute(QStringLiteral(
            "INSERT INTO gift (hjz,jx,jp,bc,jg,sl,dw,yl,tim) VALUES ('A01','一等奖','可乐',7,12.5,2,'瓶',1,"
            "'2024-03-09 10:00:00')")));
    }

    std::unique_ptr<ShiftSalesReportWindow> Open(int shiftId)
    {
        auto window = std::make_unique<ShiftSalesReportWindow>(*m_database, shiftId, 0, m_memory, m_printer, m_clock);
        window->show();
        return window;
    }

    static QTableWidget* Grid(const QWidget& window, const char16_t* name)
    {
        return window.findChild<QTableWidget*>(QString::fromUtf16(name));
    }

    // Missing items read as empty strings, so blank cells of header and totals rows compare equal
    // to "".
    static QStringList Row(const QTableWidget* grid, int row)
    {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        return cells;
    }

    TempProgramFolder m_folder;
    TestDatabase m_database;
    ShiftReportMemory m_memory;
    QtPrinterUnit m_printer{m_folder.FilePath(QStringLiteral("report.pdf"))};
    FakeClock m_clock{QDateTime(QDate(2024, 3, 9), QTime(18, 30, 0))};
};

TEST_F(ShiftSalesReportWindowTest, GridsWithTagsAndTotals)
{
    auto window = Open(7);
    const QTableWidget* detail = Grid(*window, u"高级表格1");
    // Header, the two sold goods and a totals row; 雪碧 sold nothing and is left out while only sold
    // goods are listed.
    ASSERT_EQ(detail->rowCount(), 4);
    EXPECT_EQ(Row(detail, 0), QStringList({"", "排序", "商品名称", "条码", "类别", "单价", "销售", "单位", "计价", "剩余", ""}));
    // sx 1 shows 热 on red, and the sx 3 item below shows 新 on blue.
    EXPECT_EQ(Row(detail, 1), QStringList({"热", "3", "可乐", "6901", "", "2.5", "2", "瓶", "5", "20", ""}));
    EXPECT_EQ(detail->item(1, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(detail->item(2, 0)->text(), QStringLiteral("新"));
    EXPECT_EQ(detail->item(2, 0)->background().color(), QColor(0, 114, 255));
    // Totals: sold 2 + 1 = 3, amount 2 × 2.5 + 1 × 4 = 9, remaining 20 + 5 = 25.
    EXPECT_EQ(Row(detail, 3), QStringList({"", "", "", "", "", "", "3", "", "9", "25", ""}));
    EXPECT_EQ(Row(Grid(*window, u"高级表格2"), 3), QStringList({"", "3", "9", "25"}));
    // The prize row has no czr, so the column for who handed it out stays empty.
    EXPECT_EQ(Row(Grid(*window, u"高级表格4"), 1),
              QStringList({"2024-03-09 10:00:00", "A01", "", "一等奖", "可乐", "12.5", "2", "瓶", "25"}));
    // Prize totals: 2 items worth 12.5 × 2 = 25, the same figures the status bar shows.
    EXPECT_EQ(Row(Grid(*window, u"高级表格3"), 2), QStringList({"", "", "2", "25"}));
    EXPECT_EQ(window->findChild<QStatusBar*>()->currentMessage(), QStringLiteral("奖品数量总计: 2 ,奖品金额总计: 25 元."));

    // Every item once the sold-only box is cleared; the totals still sum what was sold.
    window->findChild<QCheckBox*>(QStringLiteral("选择框1"))->click();
    ASSERT_EQ(detail->rowCount(), 5);
    EXPECT_EQ(Row(detail, 2)[6], QStringLiteral("0"));
    EXPECT_EQ(Row(detail, 4)[6], QStringLiteral("3"));
    // Remaining now covers all three goods, 20 + 10 + 5 = 35, while sold and amount stay 3 and 9.
    EXPECT_EQ(Row(detail, 4)[9], QStringLiteral("35"));

    window->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->setCurrentIndex(1);
    EXPECT_EQ(window->findChild<QStatusBar*>()->currentMessage(), QStringLiteral("商品销售总计:3,销售金额总计:9元"));

    // The compact report prints the grids as they stand: 3 goods and 1 prize.
    window->findChild<QPushButton*>(QStringLiteral("按钮3"))->click();
    ASSERT_EQ(m_printer.JobsPrinted(), 1);
    // 690 = 30 × 3 goods rows + 420 + 30 × 1 prize row + 150 for the prize section.
    EXPECT_EQ(m_printer.PageHeight(), 30 * 3 + 420 + 30 * 1 + 150);
}

TEST_F(ShiftSalesReportWindowTest, A4PrintoutKeepsEveryCellInsideItsColumn)
{
    // A class name and a 13-digit barcode put wide texts in neighbouring columns; px 9 places this
    // item in row 1.
    EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO goodsclass (nam) VALUES ('饮料')")));
    EXPECT_TRUE(m_database->Execute(QStringLiteral(
        "INSERT INTO goods (nam,tm,px,sx,number,price,dw,class) VALUES "
        "('冰红茶','6909876543210',9,0,100,3,'瓶',(SELECT max(ID) FROM goodsclass))")));
    EXPECT_TRUE(m_database->Execute(QStringLiteral(
        "INSERT INTO [order] (spm,tm,sl,price,sty,bc) VALUES ('冰红茶','6909876543210',1,3,1,7)")));
    auto window = Open(7);
    window->resize(880, 635);
    const QTableWidget* detail = Grid(*window, u"高级表格1");
    ASSERT_EQ(Row(detail, 1)[3], QStringLiteral("6909876543210"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString path = m_folder.FilePath(QStringLiteral("grid.pdf"));
    printer.setOutputFileName(path);
    // Only the detail grid is printed, straight to an A4 PDF, and its words are read back with
    // their horizontal extents.
    RenderGrid(printer, *detail, GridTitle{QStringLiteral("本班商品销售详情")});

    const PdfWords printed = ReadPdfWords(path);
    ASSERT_TRUE(printed.ok);
    const PdfWord* barcode = nullptr;
    const PdfWord* goodsClass = nullptr;
    for (const PdfWord& word : printed.words) {
        EXPECT_LE(word.xMax, printed.pageWidth) << word.text.toStdString();
        if (word.text == QStringLiteral("6909876543210"))
            barcode = &word;
        if (word.text == QStringLiteral("饮料"))
            goodsClass = &word;
    }
    // The barcode stays whole and ends before the class column's text begins.
    ASSERT_NE(barcode, nullptr) << "the barcode ran into the next column";
    ASSERT_NE(goodsClass, nullptr);
    EXPECT_LT(barcode->xMax, goodsClass->xMin);
}

TEST_F(ShiftSalesReportWindowTest, SearchStartPageAndBeforeALogin)
{
    // Stored start page 3 opens the third tab, index 2.
    m_memory.reportStartPage = 3;
    auto window = Open(0);
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->currentIndex(), 2);
    const QTableWidget* detail = Grid(*window, u"高级表格1");
    // Shift 0 counts nothing as sold, so the detail grid holds only header and totals, and the
    // prize grid the same.
    EXPECT_EQ(detail->rowCount(), 2);
    EXPECT_EQ(Row(detail, 1)[6], QStringLiteral("0"));
    EXPECT_EQ(Grid(*window, u"高级表格4")->rowCount(), 2);

    window->findChild<QCheckBox*>(QStringLiteral("选择框1"))->click();
    auto* barcode = window->findChild<QLineEdit*>(QStringLiteral("编辑框5"));
    barcode->setText(QStringLiteral("6902"));
    // Emitting returnPressed runs the search as Enter would, and the barcode is also written back
    // to the memory's filter.
    emit barcode->returnPressed();
    ASSERT_EQ(detail->rowCount(), 3);
    EXPECT_EQ(Row(detail, 1)[2], QStringLiteral("雪碧"));
    EXPECT_EQ(m_memory.filter.barcode, QStringLiteral("6902"));
    // Before a login the print title is the time alone, larger and centred.
    EXPECT_EQ(window->GoodsPrintTitle().points, 12);
    EXPECT_EQ(window->GoodsPrintTitle().alignment, Qt::AlignHCenter);
}

} // namespace
