#include "tests/support/FailingDisk.h"

#include <functional>

#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <QTemporaryDir>

namespace {

// A plain SQLite connection in WAL mode, as the programs run theirs.
struct Connection
{
    explicit Connection(const QString& path)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
        Run("PRAGMA journal_mode=WAL");
    }
    ~Connection() { sqlite3_close(handle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Run(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }

    qint64 Count()
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT count(*) FROM t", -1, &statement, nullptr);
        const qint64 count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

    sqlite3* handle = nullptr;
};

} // namespace

// What the tests of the database layer and its callers rest on: the failures the disk makes are real to SQLite,
// which gives up the whole transaction (and leaves the connection in autocommit) after each of them. A change
// made after that is kept on its own at once, without a commit.
TEST(FailingDiskTest, SqliteGivesUpTheTransactionAndKeepsWhatFollowsOnItsOwn)
{
    const struct
    {
        const char* name;
        int code;
        std::function<void(FailingDisk&, Connection&)> fail;
        const char* statement;
    } cases[] = {
        {"a page that cannot be read",
         SQLITE_IOERR,
         [](FailingDisk& disk, Connection& connection) {
             // The table's pages, none of them changed yet, must come from the disk again.
             ASSERT_EQ(connection.Run("PRAGMA shrink_memory"), SQLITE_OK);
             disk.FailReads(1);
         },
         "UPDATE t SET v = 'changed' WHERE id = 1"},
        {"a full disk under a change too big for the page cache",
         SQLITE_FULL,
         [](FailingDisk& disk, Connection&) { disk.Fill(QStringLiteral("-wal")); },
         "INSERT INTO t (v) VALUES (randomblob(8 * 1024 * 1024))"},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("test.db"));
        FailingDisk disk;
        Connection connection(path);
        ASSERT_EQ(connection.Run("CREATE TABLE t (id INTEGER PRIMARY KEY, v); INSERT INTO t (v) VALUES ('first');"
                                 "CREATE TABLE other (v)"),
                  SQLITE_OK);
        Connection outside(path);

        ASSERT_EQ(connection.Run("BEGIN IMMEDIATE"), SQLITE_OK);
        ASSERT_EQ(connection.Run("INSERT INTO other (v) VALUES ('in the transaction')"), SQLITE_OK);
        EXPECT_EQ(sqlite3_get_autocommit(connection.handle), 0);
        c.fail(disk, connection);
        EXPECT_EQ(connection.Run(c.statement) & 0xff, c.code) << c.name;
        EXPECT_GT(disk.FailedReads() + disk.FailedWrites(), 0) << c.name;
        EXPECT_EQ(sqlite3_get_autocommit(connection.handle), 1) << c.name;

        disk.Mend();
        ASSERT_EQ(connection.Run("INSERT INTO t (v) VALUES ('after the failure')"), SQLITE_OK) << c.name;
        EXPECT_EQ(outside.Count(), 2) << c.name << ": kept at once, without a commit";
    }
}
