#include "platform/spreadsheet/TextWorkbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/TempProgramFolder.h"
#include "tests/support/XlsxReader.h"

namespace {

TEST(TextWorkbookTest, EveryCellIsTextAsWritten)
{
    TempProgramFolder folder;
    TextWorkbook workbook;
    workbook.Write(0, 0, QStringLiteral("单价"));
    workbook.Write(1, 0, QStringLiteral("12.5"));
    workbook.Write(1, 25, QStringLiteral("2016-05-28 09:05:03"));
    workbook.Write(2, 1, QString());
    const QString path = folder.FilePath(QStringLiteral("列表.xlsx"));
    ASSERT_EQ(workbook.SaveAs(path), TextWorkbook::SaveError::None);
    const XlsxSheet sheet = ReadFirstSheet(path);
    ASSERT_TRUE(sheet.valid);
    EXPECT_TRUE(sheet.allText);
    EXPECT_EQ(sheet.cells.value(QStringLiteral("a1")).toStdString(), "单价");
    EXPECT_EQ(sheet.cells.value(QStringLiteral("a2")), QStringLiteral("12.5"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("z2")), QStringLiteral("2016-05-28 09:05:03"));
    EXPECT_TRUE(sheet.cells.contains(QStringLiteral("b3")));
    // Nothing is left beside the workbook.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("列表.xlsx")});
}

TEST(TextWorkbookTest, AnEmptyWorkbookHasAnEmptySheet)
{
    TempProgramFolder folder;
    const QString path = folder.FilePath(QStringLiteral("empty.xlsx"));
    ASSERT_EQ(TextWorkbook().SaveAs(path), TextWorkbook::SaveError::None);
    const XlsxSheet sheet = ReadFirstSheet(path);
    EXPECT_TRUE(sheet.valid);
    EXPECT_TRUE(sheet.cells.isEmpty());
}

TEST(TextWorkbookTest, AFailedSaveKeepsTheOldFileWhole)
{
    TempProgramFolder folder;
    folder.WriteFile(QStringLiteral("old.xlsx"), "the old workbook");
    const QString path = folder.FilePath(QStringLiteral("old.xlsx"));
    // A cell longer than a sheet cell may be makes the writer fail half way.
    TextWorkbook tooLong;
    tooLong.Write(0, 0, QStringLiteral("a"));
    tooLong.Write(1, 0, QString(40000, u'x'));
    EXPECT_EQ(tooLong.SaveAs(path), TextWorkbook::SaveError::Write);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("old.xlsx")), "the old workbook");
    // A target that a file cannot replace: a folder of that name.
    QDir(folder.Path()).mkdir(QStringLiteral("taken.xlsx"));
    folder.WriteFile(QStringLiteral("taken.xlsx/inside"), "x");
    EXPECT_EQ(TextWorkbook().SaveAs(folder.FilePath(QStringLiteral("taken.xlsx"))), TextWorkbook::SaveError::Replace);
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xlsx")});
}

} // namespace
