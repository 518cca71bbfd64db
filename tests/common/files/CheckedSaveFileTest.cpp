#include "common/files/CheckedSaveFile.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/database/ProgramDatabase.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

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

// The device and inode of a file, or nothing when there is none: a rename over it gives another.
std::optional<std::pair<dev_t, ino_t>> IdentityOf(const QString& path)
{
    struct stat info = {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// The program folder's database, open in WAL mode with rows still in its WAL, and a way to tell that it is
// whole: its files are the same as at the start, and the programs' own opening finds its rows.
class HeldDatabase final
{
public:
    HeldDatabase()
    {
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(m_database->Execute(QStringLiteral("INSERT INTO gift_name (nam) VALUES (?)"), {row}));
        for (const QString& file : Files())
            m_identities.append(IdentityOf(file));
    }

    QString Path() const { return m_database.Path(); }

    QStringList Files() const
    {
        QStringList files;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            files << Path() + QLatin1String(suffix);
        return files;
    }

    void ExpectWhole() const
    {
        const QStringList files = Files();
        for (qsizetype file = 0; file < files.size(); ++file)
            EXPECT_EQ(IdentityOf(files[file]), m_identities[file]) << files[file].toStdString();
        QString error;
        const std::unique_ptr<Database> opened = OpenProgramDatabase(QStringLiteral("."), &error);
        ASSERT_NE(opened, nullptr) << error.toStdString();
        const std::optional<RecordSet> rows = opened->Query(QStringLiteral("SELECT count(*) FROM gift_name"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->Integer(0), 3);
    }

private:
    TestDatabase m_database;
    QList<std::optional<std::pair<dev_t, ino_t>>> m_identities;
};

TEST(CheckedSaveFileTest, NothingIsSavedOverTheOpenDatabaseOrItsFilesHoweverNamed)
{
    TempProgramFolder folder;
    const HeldDatabase database;
    ASSERT_TRUE(QFile::link(database.Path(), folder.FilePath("link.db")));
    ASSERT_TRUE(QFile::link(folder.FilePath("data"), folder.FilePath("data-link")));
    const QString targets[] = {
        database.Path(),
        database.Path() + QStringLiteral("-wal"),
        database.Path() + QStringLiteral("-shm"),
        database.Path() + QStringLiteral("-journal"), // not there in WAL mode, but SQLite's to make
        QStringLiteral("data/../data/./data.db"),
        folder.FilePath("link.db"), // the link would go, not the database: still not what the saver means
        folder.FilePath("data-link/data.db-wal"),
    };
    for (const QString& target : targets) {
        QString error;
        EXPECT_FALSE(SaveWholeFile(target, "not a database", &error)) << target.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("database"))) << error.toStdString();
    }
    database.ExpectWhole();
    EXPECT_TRUE(QFileInfo(folder.FilePath("link.db")).isSymLink());
    EXPECT_EQ(FilesIn(folder.FilePath("data")).filter(QStringLiteral(".~")), QStringList());
}

// A save begun before the database was opened under its name is refused when it would take its place.
TEST(CheckedSaveFileTest, TheTargetIsAskedAgainAtTheRename)
{
    TempProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.FilePath("data")));
    std::vector<std::unique_ptr<CheckedSaveFile>> saves;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        saves.push_back(std::make_unique<CheckedSaveFile>(folder.FilePath("data/data.db") + QLatin1String(suffix)));
        ASSERT_TRUE(saves.back()->Open());
        ASSERT_TRUE(saves.back()->Write("not a database"));
    }
    const HeldDatabase database;
    for (const auto& save : saves) {
        EXPECT_FALSE(save->Commit());
        EXPECT_FALSE(save->RenameFailed());
        EXPECT_TRUE(save->ErrorString().contains(QStringLiteral("database"))) << save->ErrorString().toStdString();
    }
    database.ExpectWhole();
    EXPECT_EQ(FilesIn(folder.FilePath("data")).filter(QStringLiteral(".~")), QStringList());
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
