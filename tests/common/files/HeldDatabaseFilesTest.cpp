/*
 * Tests a shared register of open database files. HoldDatabaseFile and ReleaseDatabaseFile keep a
 * count of holds per file. IsHeldDatabaseFile tells whether a path reaches a held database or its
 * -wal, -shm or -journal companion. FolderHoldsHeldDatabase tells whether a folder is the
 * database's folder or one above it. The fixture builds a temporary data folder with the database,
 * two companions and an unrelated db.ini, holds the database before each test and releases it
 * afterwards, and restores the working folder, which the tests change in order to check relative
 * paths.
 */
#include "common/files/HeldDatabaseFiles.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class HeldDatabaseFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("data")));
        m_database = Path(QStringLiteral("data/data.db"));
        // Only the -wal and -shm companions are created; -journal is left absent so a test can
        // show that a companion need not exist to count.
        for (const char* suffix : {"", "-wal", "-shm"})
            Touch(m_database + QLatin1String(suffix));
        Touch(Path(QStringLiteral("data/db.ini")));
        // TearDown's release balances this one hold, so each test must leave exactly one hold
        // behind.
        HoldDatabaseFile(m_database);
    }

    void TearDown() override
    {
        ReleaseDatabaseFile(m_database);
        QDir::setCurrent(m_startFolder);
    }

    QString Path(const QString& relative) const { return QDir(m_folder.path()).filePath(relative); }

    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Declared before m_folder and set when the fixture is constructed, so it records the working
    // folder before any test changes it.
    const QString m_startFolder = QDir::currentPath();
    QTemporaryDir m_folder;
    QString m_database;
};

TEST_F(HeldDatabaseFilesTest, TellsTheDatabaseAndItsCompanionsHoweverSpelled)
{
    ASSERT_TRUE(QFile::link(m_database, Path(QStringLiteral("link.db"))));
    ASSERT_TRUE(QFile::link(m_database + QStringLiteral("-journal"), Path(QStringLiteral("journal-link"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("data")), Path(QStringLiteral("data-link"))));
    // A hard link has no target to resolve, yet "hard-wal", another name for the same -wal file,
    // is expected to count as held.
    ASSERT_EQ(::link(QFile::encodeName(m_database + QStringLiteral("-wal")).constData(),
                     QFile::encodeName(Path(QStringLiteral("hard-wal"))).constData()),
              0);
    // From inside data, both "data.db" and the dotted relative path below reach the database.
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("data"))));

    struct Case
    {
        QString path;
        bool held;
    };
    const Case cases[] = {
        {m_database, true},
        {m_database + QStringLiteral("-wal"), true},
        {m_database + QStringLiteral("-shm"), true},
        {m_database + QStringLiteral("-journal"), true}, // not there yet: SQLite may make it
        {QStringLiteral("data.db"), true},               // relative to the current folder
        {QStringLiteral("./../data/./data.db-wal"), true},
        {Path(QStringLiteral("link.db")), true},
        {Path(QStringLiteral("journal-link")), true}, // a link to a companion that does not exist yet
        {Path(QStringLiteral("data-link/data.db-shm")), true},
        {Path(QStringLiteral("hard-wal")), true}, // another name of the same file
        {Path(QStringLiteral("data/db.ini")), false},
        {Path(QStringLiteral("data/data.db.xlsx")), false},
        {Path(QStringLiteral("data/data.db-wal2")), false},
        {Path(QStringLiteral("elsewhere/data.db")), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHeldDatabaseFile(c.path), c.held) << c.path.toStdString();
}

TEST_F(HeldDatabaseFilesTest, TellsTheFoldersThatHoldTheDatabase)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("data/sounds")));
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(QStringLiteral("data2")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("data")), Path(QStringLiteral("data-link"))));
    // With the current folder at data/sounds, ".." names data itself, while data/sounds lies below
    // the database's folder and so does not hold it.
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("data/sounds"))));

    struct Case
    {
        QString path;
        bool holds;
    };
    const Case cases[] = {
        {Path(QStringLiteral("data")), true},
        {m_folder.path(), true}, // a folder further up
        {QStringLiteral("/"), true},
        {QStringLiteral(".."), true}, // relative to the current folder
        {Path(QStringLiteral("data-link")), true},
        {Path(QStringLiteral("data/sounds")), false},
        {Path(QStringLiteral("data2")), false}, // a name that begins like the database's folder
        {m_database, false},                    // the file itself is no folder
        {Path(QStringLiteral("missing")), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolderHoldsHeldDatabase(c.path), c.holds) << c.path.toStdString();
}

TEST_F(HeldDatabaseFilesTest, HeldUntilEveryConnectionReleasesIt)
{
    // A second hold through another spelling of the same path adds to that file's count, so one
    // release leaves it held and the second frees it along with its companions.
    HoldDatabaseFile(Path(QStringLiteral("data/../data/data.db")));
    ReleaseDatabaseFile(m_database);
    EXPECT_TRUE(IsHeldDatabaseFile(m_database));
    ReleaseDatabaseFile(m_database);
    EXPECT_FALSE(IsHeldDatabaseFile(m_database));
    EXPECT_FALSE(IsHeldDatabaseFile(m_database + QStringLiteral("-wal")));
    HoldDatabaseFile(m_database); // for TearDown
}

} // namespace
