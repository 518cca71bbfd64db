/*
 * Tests SqlCipherDatabase, its record sets and Transaction against an encrypted file that
 * TestDatabase makes inside a TempProgramFolder. The tests cover key checks, keeping plain text
 * off the disk, owner-only file modes, the integrity check, WAL with full sync, parameter binding
 * and value conversions, walking a record set, error reporting, insert ids, nested transactions,
 * and refusal after SQLite has rolled back a transaction on an I/O failure. Most tests declare
 * TempProgramFolder before TestDatabase, so the database object is destroyed first. Key, CountRows
 * and InsertGoods keep the tests short.
 */
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/Transaction.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The key TestDatabase made its file with.
QString Key()
{
    // Reads db.ini below the working directory, which the tests expect to be the temporary program
    // folder.
    return DatabaseKey::Read(QStringLiteral("."));
}

// Returns -1 when the query fails, so a failure never looks like an empty table.
qint64 CountRows(Database& database, const QString& table)
{
    // The table name is spliced into the SQL text and quoted because some tables, like call, are
    // keywords; only fixed names are passed.
    auto rows = database.Query(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return rows ? rows->Integer(0) : -1;
}

// Returns whether the insert ran; a duplicate name fails, as the transaction tests rely on.
bool InsertGoods(Database& database, const QString& name, const QString& barcode)
{
    return database.Execute(QStringLiteral("INSERT INTO goods (nam, tm) VALUES (?, ?)"), {name, barcode});
}

} // namespace

TEST(SqlCipherDatabaseTest, OpensOnlyWithTheRightKey)
{
    TempProgramFolder folder;
    TestDatabase db;
    const QString path = db.Path();
    // Closed so that each open below starts without another connection to the file.
    db.Close();

    struct Case
    {
        QString key;
        bool opens;
    };
    // Cases: the right key, a wrong one, the right one with one character added, and an empty key.
    const Case cases[] = {
        {Key(), true},
        {QStringLiteral("wrong key"), false},
        {Key() + QLatin1Char('x'), false},
        {QString(), false}, // an empty key would mean a plain file
    };
    for (const Case& c : cases) {
        QString error;
        auto database = SqlCipherDatabase::Open(path, c.key, &error);
        EXPECT_EQ(database != nullptr, c.opens) << c.key.toStdString();
        // An error is reported exactly when the open fails.
        EXPECT_EQ(error.isEmpty(), c.opens) << error.toStdString();
        if (database) {
            EXPECT_EQ(CountRows(*database, QStringLiteral("goods")), 0);
        }
    }
}

TEST(SqlCipherDatabaseTest, MissingFileFailsAndIsNotCreated)
{
    TempProgramFolder folder;
    // Tries both a relative path and an absolute one inside the folder.
    for (const QString& path : {QStringLiteral("data/data.db"), folder.FilePath(QStringLiteral("none.db"))}) {
        QString error;
        EXPECT_EQ(SqlCipherDatabase::Open(path, Key(), &error), nullptr);
        EXPECT_FALSE(error.isEmpty());
        // A failed open must not create the file.
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
    // Not even the data directory may be created.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("data")));
}

TEST(SqlCipherDatabaseTest, FileHoldsNoPlainText)
{
    TempProgramFolder folder;
    TestDatabase db;
    ASSERT_TRUE(InsertGoods(*db, QStringLiteral("PlainGoodsName"), QStringLiteral("6901")));
    // Closing the last connection moves the WAL into data.db, so the bytes read next hold the
    // inserted row.
    db.Close();
    const QByteArray bytes = folder.ReadFile(QStringLiteral("data/data.db"));
    ASSERT_FALSE(bytes.isEmpty());
    // A plain SQLite file begins with this header; an encrypted one does not.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("PlainGoodsName"));
    EXPECT_FALSE(bytes.contains("CREATE TABLE"));
}

TEST(SqlCipherDatabaseTest, OnlyTheOwnerMayReadTheFileAndItsWal)
{
    TempProgramFolder folder;
    TestDatabase db;
    ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
    // While a connection is open the WAL and shared-memory index exist too, and each must be 0600.
    for (const QString& path : {db.Path(), db.Path() + QStringLiteral("-wal"), db.Path() + QStringLiteral("-shm")}) {
        struct stat status = {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        EXPECT_EQ(status.st_mode & 0777, 0600u) << path.toStdString();
    }
}

TEST(SqlCipherDatabaseTest, IntegrityCheckFindsADamagedPage)
{
    TempProgramFolder folder;
    TestDatabase db;
    // 200 rows of names repeated ten times make the file larger than 16 KiB, so its middle lies
    // well past the first page.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(InsertGoods(*db, QStringLiteral("商品%1").arg(i).repeated(10), QString::number(i)));
    EXPECT_TRUE(db->CheckIntegrity()) << db->LastError().toStdString();
    db.Close();

    // A few bytes of a page past the first overwritten, as a crash or a bad disk would.
    QFile file(db.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 16 * 1024);
    file.seek(file.size() / 2);
    // 64 bytes of one filler value replace page content in the middle of the file.
    file.write(QByteArray(64, '\x5A'));
    file.close();
    auto damaged = SqlCipherDatabase::Open(db.Path(), Key());
    // The open still succeeds because the first page is intact; only the integrity check finds the
    // damage.
    ASSERT_TRUE(damaged);
    EXPECT_FALSE(damaged->CheckIntegrity());
    EXPECT_FALSE(damaged->LastError().isEmpty());
}

TEST(SqlCipherDatabaseTest, CreateRefusesAnExistingFile)
{
    TempProgramFolder folder;
    TestDatabase db;
    ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
    QString error;
    // Create refuses a path that already holds a database.
    EXPECT_EQ(SqlCipherDatabase::Create(db.Path(), Key(), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // The existing row survives the refused Create.
    EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 1);
}

TEST(SqlCipherDatabaseTest, RunsInWalModeWithFullSync)
{
    TempProgramFolder folder;
    TestDatabase db;
    auto mode = db->Query(QStringLiteral("PRAGMA journal_mode"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->Text(0), QStringLiteral("wal"));
    auto sync = db->Query(QStringLiteral("PRAGMA synchronous"));
    ASSERT_TRUE(sync);
    // A synchronous value of 2 is SQLite's FULL setting.
    EXPECT_EQ(sync->Integer(0), 2);

    // The counter and the back office each hold a connection to the same file.
    auto other = SqlCipherDatabase::Open(db.Path(), Key());
    ASSERT_TRUE(other);
    // A row inserted through a second connection is seen by the first.
    ASSERT_TRUE(InsertGoods(*other, QStringLiteral("可乐"), QStringLiteral("6901")));
    EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 1);
}

TEST(SqlCipherDatabaseTest, TextsRoundTripAsParameters)
{
    TempProgramFolder folder;
    TestDatabase db;
    // Quotes, LIKE wildcards, an injection attempt, placeholder-like text, control characters and
    // a null string.
    const QStringList texts = {
        QStringLiteral("O'Brien's \"quoted\" text"),
        QStringLiteral("100% 好评 50%_off"),
        QStringLiteral("呼叫服务员:来一瓶可乐,谢谢!"),
        QStringLiteral("x'); DELETE FROM \"call\"; --"),
        QStringLiteral("[not] `order` \\ ? ?1 :a @b"),
        QStringLiteral("line\r\nbreak\ttab"),
        QString(),
    };
    QList<qint64> ids;
    for (const QString& text : texts) {
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO \"call\" (ip, note, \"class\") VALUES (?, ?, ?)"),
                                {QStringLiteral("10.0.0.9"), text, 5}))
            << db->LastError().toStdString();
        // Ids are kept so each row can be fetched back on its own.
        ids.append(db->LastInsertId());
    }
    ASSERT_EQ(CountRows(*db, QStringLiteral("call")), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        auto row = db->Query(QStringLiteral("SELECT note FROM \"call\" WHERE ID = ?"), {ids.at(i)});
        ASSERT_TRUE(row && !row->IsEmpty());
        EXPECT_EQ(row->Text(QStringLiteral("note")), texts.at(i));
        // A parameter is a value, never a pattern: "%" finds only itself.
        auto same = db->Query(QStringLiteral("SELECT ID FROM \"call\" WHERE note = ?"), {texts.at(i)});
        ASSERT_TRUE(same);
        EXPECT_EQ(same->RowCount(), 1) << texts.at(i).toStdString();
    }
}

TEST(SqlCipherDatabaseTest, BindsNumbersNullsAndTimes)
{
    TempProgramFolder folder;
    TestDatabase db;
    const QDateTime when(QDate(2026, 12, 12), QTime(9, 5, 3));
    // Binds text, a 64-bit integer, a double, an int, a bool, two null QVariants and a date-time.
    ASSERT_TRUE(db->Execute(
        QStringLiteral("INSERT INTO gift (hjz, bc, jg, sl, yl, czr, dw, tim) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("A12"), qint64(7), 12.5, 3, true, QVariant(), QVariant(), when}));
    // A time with no date goes into a separate table.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO gift_x (tim) VALUES (?)"), {QTime(21, 30)}));

    auto win = db->Query(QStringLiteral("SELECT * FROM gift"));
    ASSERT_TRUE(win && win->RowCount() == 1);
    EXPECT_EQ(win->Value(QStringLiteral("BC")), QVariant(qint64(7))); // names match without regard to case
    EXPECT_EQ(win->Double(QStringLiteral("jg")), 12.5);
    // A double read as text gives "12.5".
    EXPECT_EQ(win->Text(QStringLiteral("jg")), QStringLiteral("12.5"));
    EXPECT_EQ(win->Integer(QStringLiteral("sl")), 3);
    // true is stored as 1.
    EXPECT_EQ(win->Integer(QStringLiteral("yl")), 1);
    EXPECT_TRUE(win->IsNull(QStringLiteral("czr")));
    // NULL reads as 0 through Integer, while IsNull still reports it.
    EXPECT_EQ(win->Integer(QStringLiteral("czr")), 0);
    EXPECT_EQ(win->Text(QStringLiteral("dw")), QString());
    // A date-time is stored as text in yyyy-MM-dd HH:mm:ss form.
    EXPECT_EQ(win->Text(QStringLiteral("tim")), QStringLiteral("2026-12-12 09:05:03"));
    EXPECT_EQ(win->DateTime(QStringLiteral("tim")), when);
    // An unknown column gives empty text rather than a failure.
    EXPECT_EQ(win->Text(QStringLiteral("no such column")), QString());

    auto draw = db->Query(QStringLiteral("SELECT tim FROM gift_x"));
    ASSERT_TRUE(draw && !draw->IsEmpty());
    // A time alone is stored as HH:mm:ss.
    EXPECT_EQ(draw->Text(0), QStringLiteral("21:30:00"));
    EXPECT_EQ(draw->Time(0), QTime(21, 30));
    // DateTime of a time-only value puts the time on a fixed base date.
    EXPECT_EQ(draw->DateTime(0), QDateTime(QDate(1899, 12, 30), QTime(21, 30)));
}

TEST(SqlCipherDatabaseTest, RecordSetWalksItsRows)
{
    TempProgramFolder folder;
    TestDatabase db;
    for (const char* name : {"一等奖", "二等奖", "三等奖"})
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO gift_name (nam) VALUES (?)"), {QString::fromUtf8(name)}));
    auto levels = db->Query(QStringLiteral("SELECT nam, ID FROM gift_name ORDER BY ID"));
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->ColumnCount(), 2);
    EXPECT_EQ(levels->ColumnName(1), QStringLiteral("ID"));
    QStringList names;
    // Next advances until AtEnd, reading each row's first column in ID order.
    for (; !levels->AtEnd(); levels->Next())
        names.append(levels->Text(0));
    EXPECT_EQ(names.join(','), QStringLiteral("一等奖,二等奖,三等奖"));
    // Reading past the end gives empty text.
    EXPECT_TRUE(levels->Text(0).isEmpty()); // past the end
    // First rewinds the record set to its first row.
    levels->First();
    EXPECT_EQ(levels->Integer(1), 1);

    auto none = db->Query(QStringLiteral("SELECT nam FROM gift_name WHERE ID = ?"), {99});
    ASSERT_TRUE(none); // a query that finds nothing is no failure
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_TRUE(none->AtEnd());
}

TEST(SqlCipherDatabaseTest, RefusesBadStatementsAndSaysWhy)
{
    TempProgramFolder folder;
    TestDatabase db;
    ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
    struct Case
    {
        QString sql;
        QVariantList parameters;
    };
    // Cases: two statements, a missing parameter, an extra parameter, a byte-array parameter, a
    // misspelled keyword, an unknown table and empty SQL.
    const Case cases[] = {
        {QStringLiteral("SELECT * FROM goods; DELETE FROM goods"), {}},
        {QStringLiteral("SELECT * FROM goods WHERE nam = ?"), {}},
        {QStringLiteral("SELECT * FROM goods WHERE nam = ?"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("SELECT * FROM goods WHERE nam = ?"), {QVariant(QByteArray("a"))}},
        {QStringLiteral("SELEC * FROM goods"), {}},
        {QStringLiteral("SELECT * FROM no_such_table"), {}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(db->Query(c.sql, c.parameters)) << c.sql.toStdString();
        EXPECT_FALSE(db->LastError().isEmpty());
        // Execute refuses the same inputs that Query refuses.
        EXPECT_FALSE(db->Execute(c.sql, c.parameters)) << c.sql.toStdString();
    }
    // The DELETE in the first case never ran.
    EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 1);
}

TEST(SqlCipherDatabaseTest, LastInsertIdNamesTheNewRowAndIsNeverReused)
{
    TempProgramFolder folder;
    TestDatabase db;
    const QString insert = QStringLiteral("INSERT INTO \"call\" (ip, note, \"class\") VALUES (?, ?, 0)");
    ASSERT_TRUE(db->Execute(insert, {QStringLiteral("10.0.0.1"), QStringLiteral("first")}));
    const qint64 first = db->LastInsertId();
    ASSERT_TRUE(db->Execute(insert, {QStringLiteral("10.0.0.2"), QStringLiteral("second")}));
    const qint64 second = db->LastInsertId();
    // Consecutive inserts get consecutive ids.
    EXPECT_EQ(second, first + 1);
    auto row = db->Query(QStringLiteral("SELECT note FROM \"call\" WHERE ID = ?"), {second});
    ASSERT_TRUE(row && !row->IsEmpty());
    EXPECT_EQ(row->Text(0), QStringLiteral("second"));

    // The newest row is often found as the highest ID, so a deleted id never comes back.
    ASSERT_TRUE(db->Execute(QStringLiteral("DELETE FROM \"call\" WHERE ID = ?"), {second}));
    // ChangedRows counts the rows the last statement changed.
    EXPECT_EQ(db->ChangedRows(), 1);
    ASSERT_TRUE(db->Execute(insert, {QStringLiteral("10.0.0.3"), QStringLiteral("third")}));
    // After the newest row is deleted, the next id is second + 1, not second again.
    EXPECT_EQ(db->LastInsertId(), second + 1);
}

TEST(SqlCipherDatabaseTest, TransactionFailingHalfWayLeavesNothing)
{
    TempProgramFolder folder;
    TestDatabase db;
    {
        // Ended without Commit, so leaving the scope must roll everything back.
        Transaction transaction(*db);
        ASSERT_TRUE(transaction.IsOpen());
        ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
        ASSERT_TRUE(db->Execute(QStringLiteral("UPDATE goods SET \"number\" = 5")));
        EXPECT_FALSE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6902"))); // duplicate name
    }                                                                                   // no commit
    // The insert and the update were both undone.
    EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 0);

    {
        Transaction transaction(*db);
        ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
        ASSERT_TRUE(InsertGoods(*db, QStringLiteral("雪碧"), QStringLiteral("6902")));
        EXPECT_TRUE(transaction.Commit());
        EXPECT_FALSE(transaction.IsOpen());
        // Once committed, the transaction is closed and a second Commit fails.
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 2);
}

TEST(SqlCipherDatabaseTest, InnerTransactionRollsBackOnlyItsOwnChanges)
{
    TempProgramFolder folder;
    TestDatabase db;
    {
        Transaction outer(*db);
        ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
        {
            // This inner transaction ends without Commit, so only its own row is rolled back.
            Transaction inner(*db);
            ASSERT_TRUE(inner.IsOpen());
            ASSERT_TRUE(InsertGoods(*db, QStringLiteral("雪碧"), QStringLiteral("6902")));
        }
        {
            Transaction inner(*db);
            ASSERT_TRUE(InsertGoods(*db, QStringLiteral("芬达"), QStringLiteral("6903")));
            // The inner commit keeps its row only as part of the outer transaction.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
    }
    auto names = db->Query(QStringLiteral("SELECT nam FROM goods ORDER BY ID"));
    ASSERT_TRUE(names);
    QStringList stored;
    for (; !names->AtEnd(); names->Next())
        stored.append(names->Text(0));
    // The first and third names remain, while the one from the rolled-back inner transaction is
    // gone.
    EXPECT_EQ(stored.join(','), QStringLiteral("可乐,芬达"));

    // Another connection sees only committed rows.
    auto other = SqlCipherDatabase::Open(db.Path(), Key());
    ASSERT_TRUE(other);
    // Stays open until the test ends, so its insert is never committed.
    Transaction pending(*db);
    ASSERT_TRUE(InsertGoods(*db, QStringLiteral("雪碧"), QStringLiteral("6902")));
    // The other connection counts only the two committed rows.
    EXPECT_EQ(CountRows(*other, QStringLiteral("goods")), 2);
}

TEST(SqlCipherDatabaseTest, ATransactionThatSqliteRolledBackRefusesEveryStatementUntilItEnds)
{
    // Each failure makes SQLite give up the whole transaction (FailingDiskTest shows it does).
    const struct
    {
        const char* name;
        // Sets up the fault just before the failing statement runs.
        std::function<void(FailingDisk&, Database&)> prepare;
        QString statement;
        QVariantList parameters;
        QString cause;
    } failures[] = {
        {"a page that cannot be read",
         [](FailingDisk& disk, Database& database) {
             // Drops cached pages so the update must read from disk, where FailReads makes one
             // read fail.
             ASSERT_TRUE(database.Execute(QStringLiteral("PRAGMA shrink_memory")));
             disk.FailReads(1);
         },
         QStringLiteral("UPDATE goods SET \"number\" = 5"),
         {},
         QStringLiteral("disk I/O error")},
        {"a full disk under a change too big for the page cache",
         [](FailingDisk& disk, Database&) { disk.Fill(QStringLiteral("-wal")); },
         QStringLiteral("INSERT INTO goods (nam, tm) VALUES (?, '6903')"),
         {QString(4 * 1024 * 1024, u'x')},
         QStringLiteral("database or disk is full")},
    };
    for (const auto& failure : failures) {
        // Each failure runs once directly in the transaction and once inside a savepoint.
        for (const bool inSavepoint : {false, true}) {
            SCOPED_TRACE(std::string(failure.name) + (inSavepoint ? ", in a savepoint" : ""));
            TempProgramFolder folder;
            FailingDisk disk;
            TestDatabase db;
            ASSERT_TRUE(InsertGoods(*db, QStringLiteral("可乐"), QStringLiteral("6901")));
            {
                Transaction transaction(*db);
                // A row written inside the transaction before the failure must be gone afterwards.
                ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO \"call\" (ip) VALUES ('10.0.0.2')")));
                std::optional<Transaction> savepoint;
                // The savepoint exists only in the second pass and is destroyed before the outer
                // transaction.
                if (inSavepoint)
                    savepoint.emplace(*db);
                failure.prepare(disk, *db);
                ASSERT_FALSE(db->Execute(failure.statement, failure.parameters));
                // The disk works again, so the refusals below come from the connection's state,
                // not from the disk.
                disk.Mend();

                // Neither a write nor a read runs outside the transaction the caller still holds.
                EXPECT_FALSE(InsertGoods(*db, QStringLiteral("雪碧"), QStringLiteral("6902")));
                const QString refusal =
                    QStringLiteral("the transaction was already rolled back after: ") + failure.cause;
                // Every refusal repeats the cause of the rollback in the same fixed wording.
                EXPECT_EQ(db->LastError().toStdString(), refusal.toStdString());
                // The refusal is not reported as a lock held by another connection.
                EXPECT_FALSE(db->LockedByOther());
                EXPECT_FALSE(db->Query(QStringLiteral("SELECT count(*) FROM goods")));
                EXPECT_EQ(db->LastError().toStdString(), refusal.toStdString());
                EXPECT_FALSE(db->ExecuteScript(QStringLiteral("DELETE FROM goods;")));
                // Even a new transaction cannot open in this state.
                EXPECT_FALSE(Transaction(*db).IsOpen());
                if (savepoint) {
                    EXPECT_FALSE(savepoint->Commit());
                    EXPECT_FALSE(InsertGoods(*db, QStringLiteral("雪碧"), QStringLiteral("6902")));
                }
                // The connection still counts as in a transaction until the caller's Transaction
                // object ends.
                EXPECT_TRUE(db->InTransaction());
                EXPECT_FALSE(transaction.Commit());
                EXPECT_EQ(db->LastError().toStdString(), refusal.toStdString());
            }
            // Destroying the outer Transaction clears the rolled-back state.
            EXPECT_FALSE(db->InTransaction());
            EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 1);
            EXPECT_EQ(CountRows(*db, QStringLiteral("call")), 0);

            // Once the caller has ended it, the connection works again.
            ASSERT_TRUE(InsertGoods(*db, QStringLiteral("雪碧"), QStringLiteral("6902")))
                << db->LastError().toStdString();
            Transaction next(*db);
            ASSERT_TRUE(next.IsOpen());
            ASSERT_TRUE(InsertGoods(*db, QStringLiteral("芬达"), QStringLiteral("6903")));
            EXPECT_TRUE(next.Commit());
            EXPECT_EQ(CountRows(*db, QStringLiteral("goods")), 3);
        }
    }
}
