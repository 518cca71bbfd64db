/*
 * Checks that ExportGridToFile writes a QTableWidget into an .xlsx file and asks before
 * overwriting one. Results are read back with ReadFirstSheet, whose cells map lower-case cell
 * names such as "f2" to their text. The fixture grid holds a header row, one prize row and a
 * totals row that fills only quantity and value. Grid row n becomes sheet row n, so the header is
 * an ordinary first row and nothing follows row 3.
 */
#include "counter/shop/reports/GridExport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QTableWidget>

#include "tests/support/TempProgramFolder.h"
#include "tests/support/XlsxReader.h"

namespace {

class GridExportTest : public ::testing::Test
{
protected:
    GridExportTest() : m_grid(3, 9)
    {
        const QStringList rows[] = {
            {"抽奖时间", "获奖者", "颁奖人", "奖项", "奖品名称", "单价", "数量", "单位", "计价"},
            {"2024-03-09 10:00:00", "A01", "张三", "一等奖", "可乐", "12.5", "2", "瓶", "25"},
            {"", "", "", "", "", "", "2", "", "25"}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 9; ++column)
                m_grid.setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }

    TempProgramFolder m_folder;
    QTableWidget m_grid;
    QString m_path = m_folder.FilePath(QStringLiteral("prizes.xlsx"));
};

TEST_F(GridExportTest, EveryCellAsTextWithTotalsLast)
{
    ASSERT_TRUE(ExportGridToFile(nullptr, m_grid, m_path));
    const XlsxSheet sheet = ReadFirstSheet(m_path);
    ASSERT_TRUE(sheet.valid);
    // Numbers such as 12.5 must also be stored as text cells, not as numeric ones.
    EXPECT_TRUE(sheet.allText);
    EXPECT_EQ(sheet.cells.value(QStringLiteral("a1")), QStringLiteral("抽奖时间"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("i1")), QStringLiteral("计价"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("f2")), QStringLiteral("12.5"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("i3")), QStringLiteral("25"));
    EXPECT_FALSE(sheet.cells.contains(QStringLiteral("a4")));
}

TEST_F(GridExportTest, AnExistingFileIsReplacedOnlyOnYes)
{
    {
        // Three plain bytes make the file exist without being a readable workbook, so valid
        // afterwards shows whether it was replaced.
        QFile old(m_path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // No comes first so that the Yes pass still finds the old file to replace.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString question;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, &answerer, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = box->text();
                box->button(answer)->click();
            }
        });
        // The question box is modal and blocks ExportGridToFile, so a 2 ms timer, run by the box's
        // own event loop, reads its text and clicks the answer.
        answerer.start(2);
        EXPECT_EQ(ExportGridToFile(nullptr, m_grid, m_path), answer == QMessageBox::Yes);
        // The question names only the file, not its folder, and breaks the line with CRLF.
        EXPECT_EQ(question, QStringLiteral("prizes.xlsx 已存在.\r\n要替换它吗?"));
        EXPECT_EQ(ReadFirstSheet(m_path).valid, answer == QMessageBox::Yes);
    }
}

} // namespace
