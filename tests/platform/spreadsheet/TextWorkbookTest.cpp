/*
 * Tests TextWorkbook, which stores cells by zero-based row and column and saves them as an .xlsx
 * whose cells are all text; XlsxReader reads the sheet back. SaveAs reports None, Write or
 * Replace. Across the tests, a failed save leaves any old file byte for byte and no working file
 * beside it. A new file takes its mode from the umask, while a replaced file keeps its own mode.
 * Full disks are simulated with FileSizeLimit.
 */
#include "platform/spreadsheet/TextWorkbook.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxReader.h"

namespace {

// stat's result is ignored; the zeroed struct makes a missing file read as mode 0. The mask keeps
// permission and setuid/setgid/sticky bits and drops the file type.
mode_t ModeOf(const QString& path)
{
    struct stat info = {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Builds `count` rows, each holding the same text in column 0, so a sheet's cell count equals
// `count`.
TextWorkbook Rows(int count)
{
    TextWorkbook workbook;
    for (int row = 0; row < count; ++row)
        workbook.Write(row, 0, QStringLiteral("hello hello hello"));
    return workbook;
}

TEST(TextWorkbookTest, EveryCellIsTextAsWritten)
{
    TempProgramFolder folder;
    TextWorkbook workbook;
    workbook.Write(0, 0, QStringLiteral("单价"));
    workbook.Write(1, 0, QStringLiteral("12.5"));
    // Column 25 is the 26th column, so it lands in z2.
    workbook.Write(1, 25, QStringLiteral("2016-05-28 09:05:03"));
    // An empty string still produces a cell, which b3's presence checks.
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
    // Row 0 is valid, so the failure comes after writing has started, not before.
    tooLong.Write(1, 0, QString(40000, u'x'));
    EXPECT_EQ(tooLong.SaveAs(path), TextWorkbook::SaveError::Write);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("old.xlsx")), "the old workbook");
    // A target that a file cannot replace: a folder of that name.
    QDir(folder.Path()).mkdir(QStringLiteral("taken.xlsx"));
    folder.WriteFile(QStringLiteral("taken.xlsx/inside"), "x");
    // A folder cannot be replaced by a file, so this fails as Replace rather than Write.
    EXPECT_EQ(TextWorkbook().SaveAs(folder.FilePath(QStringLiteral("taken.xlsx"))), TextWorkbook::SaveError::Replace);
    // taken.xlsx is a folder and is not listed with QDir::Files, so old.xlsx alone shows no
    // working file survived either save.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xlsx")});
}

// The writer writes the workbook by name itself; nothing of it lands on the open database.
TEST(TextWorkbookTest, NeverSavedOverTheOpenDatabase)
{
    TempProgramFolder folder;
    const TestDatabase database;
    struct stat before = {};
    ASSERT_EQ(stat(QFile::encodeName(database.Path()).constData(), &before), 0);
    // Two rows are enough to write; the Write result comes from the target being the open
    // database.
    EXPECT_EQ(Rows(2).SaveAs(database.Path()), TextWorkbook::SaveError::Write);
    struct stat after = {};
    ASSERT_EQ(stat(QFile::encodeName(database.Path()).constData(), &after), 0);
    // The same inode and size show the database file was neither replaced nor rewritten.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    // No file with ".~" in its name may remain in the data folder.
    EXPECT_EQ(QDir(folder.FilePath(QStringLiteral("data")))
                  .entryList(QDir::Files | QDir::Hidden)
                  .filter(QStringLiteral(".~")),
              QStringList());
}

TEST(TextWorkbookTest, ANewWorkbookGetsTheUmasksModeAReplacedOneKeepsItsMode)
{
    TempProgramFolder folder;
    // With umask 022, a newly created workbook is expected to come out 0644.
    const mode_t oldMask = umask(022);
    const QString fresh = folder.FilePath(QStringLiteral("new.xlsx"));
    EXPECT_EQ(Rows(2).SaveAs(fresh), TextWorkbook::SaveError::None);
    EXPECT_EQ(ModeOf(fresh), mode_t(0644));
    folder.WriteFile(QStringLiteral("shared.xlsx"), "old");
    const QString shared = folder.FilePath(QStringLiteral("shared.xlsx"));
    // The group-write bit in 0664 is one that umask 022 would clear, so finding 0664 afterwards
    // shows the old mode was carried over.
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 0664), 0);
    EXPECT_EQ(Rows(2).SaveAs(shared), TextWorkbook::SaveError::None);
    EXPECT_EQ(ModeOf(shared), mode_t(0664));
    EXPECT_TRUE(ReadFirstSheet(shared).valid);
    umask(oldMask);
}

TEST(TextWorkbookTest, ANameOfTheLongestLegalLengthIsSavedAndReplaced)
{
    TempProgramFolder folder;
    // 250 characters plus ".xlsx" make a 255-byte name; the second save must replace the first.
    const QString path = folder.FilePath(QString(250, u'x') + QStringLiteral(".xlsx")); // 255 bytes
    EXPECT_EQ(Rows(1).SaveAs(path), TextWorkbook::SaveError::None);
    EXPECT_EQ(Rows(2).SaveAs(path), TextWorkbook::SaveError::None);
    // Two cells show the file now holds the replacing save, not the first one.
    EXPECT_EQ(ReadFirstSheet(path).cells.size(), 2);
}

// A disk that fills during the export: whether the workbook itself or the writer's working files hit it,
// the export fails and the old workbook stays whole.
TEST(TextWorkbookTest, AFullDiskFailsTheSaveAndKeepsTheOldWorkbook)
{
    const struct
    {
        rlim_t limit;
        int rows;
    } cases[] = {{4000, 5000}, {20000, 5000}, {0, 1}};
    for (const auto& c : cases) {
        TempProgramFolder folder;
        folder.WriteFile(QStringLiteral("list.xlsx"), "the old workbook");
        const QString path = folder.FilePath(QStringLiteral("list.xlsx"));
        const TextWorkbook workbook = Rows(c.rows);
        TextWorkbook::SaveError result = TextWorkbook::SaveError::None;
        {
            const FileSizeLimit full(c.limit);
            result = workbook.SaveAs(path);
        }
        // Streaming the limit names the failing case in the test output.
        EXPECT_EQ(result, TextWorkbook::SaveError::Write) << c.limit;
        EXPECT_EQ(folder.ReadFile(QStringLiteral("list.xlsx")), "the old workbook") << c.limit;
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("list.xlsx")});
        // With room again the same workbook is saved whole.
        EXPECT_EQ(workbook.SaveAs(path), TextWorkbook::SaveError::None);
        EXPECT_EQ(ReadFirstSheet(path).cells.size(), c.rows);
    }
}

} // namespace
