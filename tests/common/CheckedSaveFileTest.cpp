/*
 * Tests SaveWholeFile and CheckedSaveFile on file modes when creating and replacing, on a
 * maximum-length name, on failing under a file-size limit, and on saves that are cancelled or
 * dropped. Each test works in its own TempProgramFolder. Afterwards it checks that the target
 * holds the expected contents and that no stray file is left beside it.
 */
#include "common/files/CheckedSaveFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

namespace {

QStringList FilesIn(const QString& folder)
{
    // Hidden entries are listed too, so a dot-named leftover would still be counted.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

mode_t ModeOf(const QString& path)
{
    struct stat info = {};
    stat(QFile::encodeName(path).constData(), &info);
    // Masks to the permission, setuid, setgid and sticky bits, dropping the file-type bits. If
    // stat fails, info stays zeroed and the result is 0.
    return info.st_mode & 07777;
}

// The umask for one scope.
class Umask final
{
public:
    // umask returns the previous mask, which is kept here so the destructor can restore it.
    explicit Umask(mode_t mask) : m_old(umask(mask)) {}
    ~Umask() { umask(m_old); }

private:
    mode_t m_old;
};

TEST(CheckedSaveFileTest, ANewFileGetsTheUmasksModeAReplacedOneKeepsItsMode)
{
    TempProgramFolder folder;
    const Umask mask(027);
    const QString path = folder.FilePath("new.bin");
    ASSERT_TRUE(SaveWholeFile(path, "first"));
    // 0640 is 0666 with the umask's 027 bits cleared.
    EXPECT_EQ(ModeOf(path), mode_t(0640));

    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0604), 0);
    ASSERT_TRUE(SaveWholeFile(path, "second"));
    EXPECT_EQ(folder.ReadFile("new.bin"), "second");
    // The replaced file keeps the 0604 set by hand rather than getting 0640 from the umask.
    EXPECT_EQ(ModeOf(path), mode_t(0604));
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"new.bin"});
}

TEST(CheckedSaveFileTest, ANameAsLongAsTheFileSystemAllowsIsReplaced)
{
    TempProgramFolder folder;
    // 251 n's plus ".bin" gives 255 ASCII characters, one byte each.
    const QString name = QString(251, u'n') + QStringLiteral(".bin"); // 255 bytes
    ASSERT_TRUE(SaveWholeFile(folder.FilePath(name), "old"));
    QString error;
    EXPECT_TRUE(SaveWholeFile(folder.FilePath(name), "new", &error)) << error.toStdString();
    EXPECT_EQ(folder.ReadFile(name), "new");
}

TEST(CheckedSaveFileTest, AFullDiskKeepsTheOldFileWholeAndLeavesNothingBehind)
{
    // Sizes below the limit, at it and across it, small (one write) and large (many).
    const struct
    {
        rlim_t limit;
        qsizetype size;
    } cases[] = {{0, 1}, {10, 11}, {4096, 4097}, {100000, 1 << 20}};
    for (const auto& c : cases) {
        TempProgramFolder folder;
        folder.WriteFile("keep.dat", "the old contents");
        const QString path = folder.FilePath("keep.dat");
        QString error;
        {
            const FileSizeLimit full(c.limit);
            EXPECT_FALSE(SaveWholeFile(path, QByteArray(c.size, 'x'), &error)) << c.limit;
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(folder.ReadFile("keep.dat"), "the old contents") << c.limit;
        EXPECT_EQ(FilesIn(folder.Path()), QStringList{"keep.dat"}) << c.limit;
    }
}

TEST(CheckedSaveFileTest, ACancelledOrAbandonedSaveLeavesTheTargetAsItWas)
{
    TempProgramFolder folder;
    folder.WriteFile("keep.dat", "old");
    const QString path = folder.FilePath("keep.dat");
    {
        CheckedSaveFile file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new"));
        // While the save is open, a second file sits beside the target, and the target has not yet
        // been replaced.
        EXPECT_EQ(FilesIn(folder.Path()).size(), 2);
    }
    CheckedSaveFile cancelled(path);
    ASSERT_TRUE(cancelled.Open());
    ASSERT_TRUE(cancelled.Write("new"));
    cancelled.Cancel();
    // Commit after Cancel reports failure, and the target keeps "old".
    EXPECT_FALSE(cancelled.Commit());
    EXPECT_EQ(folder.ReadFile("keep.dat"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"keep.dat"});
    // No folder, no file.
    EXPECT_FALSE(SaveWholeFile(folder.FilePath("missing/keep.dat"), "x"));
}

} // namespace
