#include "common/files/CheckedSaveFile.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Told of every fsync of the process while set.
std::function<void(int descriptor)> g_syncWatch;

} // namespace

// Every fsync of this test program comes here first, so that a test sees what was synced and when.
extern "C" int fsync(int descriptor)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (g_syncWatch)
        g_syncWatch(descriptor);
    return real(descriptor);
}

namespace {

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

mode_t ModeOf(const QString& path)
{
    struct stat info = {};
    stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// The umask for one scope.
class Umask final
{
public:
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
    EXPECT_EQ(ModeOf(path), mode_t(0640));

    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0604), 0);
    ASSERT_TRUE(SaveWholeFile(path, "second"));
    EXPECT_EQ(folder.ReadFile("new.bin"), "second");
    EXPECT_EQ(ModeOf(path), mode_t(0604));
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"new.bin"});
}

TEST(CheckedSaveFileTest, ANameAsLongAsTheFileSystemAllowsIsReplaced)
{
    TempProgramFolder folder;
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
        EXPECT_EQ(FilesIn(folder.Path()).size(), 2);
    }
    CheckedSaveFile cancelled(path);
    ASSERT_TRUE(cancelled.Open());
    ASSERT_TRUE(cancelled.Write("new"));
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.Commit());
    EXPECT_EQ(folder.ReadFile("keep.dat"), "old");
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"keep.dat"});
    // No folder, no file.
    EXPECT_FALSE(SaveWholeFile(folder.FilePath("missing/keep.dat"), "x"));
}

// A save is durable only once the folder holding the new name is synced, after the rename.
TEST(CheckedSaveFileTest, TheFolderIsSyncedAfterTheRename)
{
    TempProgramFolder folder;
    folder.WriteFile("keep.dat", "old");
    const QString folderPath = QFileInfo(folder.Path()).canonicalFilePath();
    QStringList targetWhenFolderSynced;
    g_syncWatch = [&](int descriptor) {
        const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
        if (path == folderPath)
            targetWhenFolderSynced << QString::fromLatin1(folder.ReadFile("keep.dat"));
    };
    const bool saved = SaveWholeFile(folder.FilePath("keep.dat"), "new");
    g_syncWatch = nullptr;
    ASSERT_TRUE(saved);
    EXPECT_EQ(targetWhenFolderSynced, QStringList{"new"});
}

// Left by a program that died while saving: old ones go at the next start; a temporary file that a live
// program (the other program of a shared folder) may still be writing stays, and so does anything else.
TEST(CheckedSaveFileTest, OnlyStaleTemporaryFilesAreRemoved)
{
    TempProgramFolder folder;
    const QDateTime now = QDateTime::currentDateTime();
    const auto make = [&](const QString& name, qint64 minutesOld) {
        folder.WriteFile(name, "x");
        QFile file(folder.FilePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(-60 * minutesOld), QFileDevice::FileModificationTime));
    };
    make(".~aZ3kQ9m0", 11);      // stale
    make(".~Bq7xP2Lw", 60 * 24); // stale
    make(".~aZ3kQ9m1", 9);       // maybe still being written
    make(".~aZ3kQ9m", 60);       // other names of any age
    make(".~aZ3kQ9m01", 60);
    make(".~aZ3-Q9m0", 60);
    make("~.aZ3kQ9m0", 60);
    make("server.ini", 60);
    make("img/.~aZ3kQ9m0", 60); // a sub-folder is not searched
    ASSERT_TRUE(QDir(folder.Path()).mkdir(".~aZ3kQ9m2"));
    ASSERT_TRUE(QFile::link(folder.FilePath("server.ini"), folder.FilePath(".~aZ3kQ9m3")));

    // A save under way beside them, as another program would have it.
    CheckedSaveFile live(folder.FilePath("server.ini"));
    ASSERT_TRUE(live.Open());
    ASSERT_TRUE(live.Write("new"));

    EXPECT_EQ(RemoveStaleTemporaries(folder.Path(), now), 2);
    QStringList left =
        QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeOne(QFileInfo(live.TemporaryPath()).fileName());
    left.sort();
    QStringList expected{".~aZ3kQ9m",
                         ".~aZ3kQ9m01",
                         ".~aZ3-Q9m0",
                         "~.aZ3kQ9m0",
                         "server.ini",
                         "img",
                         ".~aZ3kQ9m1",
                         ".~aZ3kQ9m2",
                         ".~aZ3kQ9m3"};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(live.Commit());
    EXPECT_EQ(folder.ReadFile("server.ini"), "new");
    EXPECT_EQ(folder.ReadFile("img/.~aZ3kQ9m0"), "x");
}

} // namespace
