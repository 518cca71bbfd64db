#include "platform/database/QueuedWrites.h"
#include "platform/database/DatabaseKey.h"
#include "platform/database/SqlCipherDatabase.h"
#include "platform/database/Transaction.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

namespace {

// Each write inserts a goods row named after it; "bad" fails. What happened to each is written to `log`.
QueuedWrites::Write GoodsWrite(Database& database, const QString& name, QStringList& log)
{
    return {
        .write =
            [&database, name] {
                return name != u"bad" &&
                       database.Execute(QStringLiteral("INSERT INTO goods (nam,tm) VALUES (?,?)"), {name, name});
            },
        .committed = [&log, name] { log << name; },
        .failed = [&log, name](const QString&) { log << QStringLiteral("lost ") + name; },
    };
}

// A second connection to the same file, as another program has it.
std::unique_ptr<SqlCipherDatabase> OtherProgram(TestDatabase& db)
{
    return SqlCipherDatabase::Open(db.Path(), DatabaseKey::Read(QStringLiteral(".")));
}

qint64 GoodsSeenBy(Database& database)
{
    const auto rows = database.Query(QStringLiteral("SELECT count(*) FROM goods"));
    return rows ? rows->Integer(0) : -1;
}

TEST(QueuedWritesTest, AnotherConnectionsLockHoldsTheWritesNotTheThread)
{
    TempProgramFolder folder;
    TestDatabase db;
    const auto other = OtherProgram(db);
    ASSERT_TRUE(other);
    auto outside = std::make_unique<Transaction>(*other);
    ASSERT_TRUE(outside->IsOpen());

    QStringList log;
    QueuedWrites& queue = db->Queued();
    QElapsedTimer took;
    took.start();
    for (const char* name : {"a", "bad", "b"})
        queue.Add(GoodsWrite(*db, QString::fromLatin1(name), log));
    EXPECT_LT(took.elapsed(), 1000) << "waited for the lock";
    EXPECT_EQ(queue.Waiting(), 3u);
    EXPECT_TRUE(log.isEmpty());
    // Reads go on meanwhile.
    EXPECT_EQ(GoodsSeenBy(*db), 0);

    outside.reset();
    ASSERT_TRUE(WaitUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, QStringList({"a", "lost bad", "b"}));
    EXPECT_EQ(GoodsSeenBy(*other), 2);
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST(QueuedWritesTest, HeldWritesWaitForTheRelease)
{
    TempProgramFolder folder;
    TestDatabase db;
    const auto other = OtherProgram(db);
    ASSERT_TRUE(other);
    QStringList log;
    QueuedWrites& queue = db->Queued();
    queue.Hold();
    queue.Add(GoodsWrite(*db, QStringLiteral("a"), log));
    queue.Add(GoodsWrite(*db, QStringLiteral("b"), log));
    EXPECT_EQ(GoodsSeenBy(*db), 0);
    queue.Release();
    EXPECT_EQ(log, QStringList({"a", "b"}));
    EXPECT_EQ(GoodsSeenBy(*other), 2);
}

// At the program's end nothing is answered any more, but what could not be stored is said to be lost: with
// the lock free every waiting write is stored in silence; with it held to the end each one reaches its failure.
TEST(QueuedWritesTest, SettleStoresWhatItCanAndReportsEveryWriteItCouldNot)
{
    const struct
    {
        const char* name;
        bool lockHeld;
        const char* log;
        qint64 stored;
    } cases[] = {
        {"lock free", false, "lost bad", 2},
        {"lock held to the end", true, "lost a, lost bad, lost b", 0},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        TestDatabase db;
        const auto other = OtherProgram(db);
        ASSERT_TRUE(other);
        QStringList log;
        QueuedWrites& queue = db->Queued();
        queue.Hold();
        for (const char* name : {"a", "bad", "b"})
            queue.Add(GoodsWrite(*db, QString::fromLatin1(name), log));
        std::unique_ptr<Transaction> outside;
        if (c.lockHeld) {
            outside = std::make_unique<Transaction>(*other);
            ASSERT_TRUE(outside->IsOpen()) << c.name;
        }
        queue.Settle();
        EXPECT_EQ(log.join(QStringLiteral(", ")).toStdString(), c.log) << c.name;
        EXPECT_EQ(queue.Waiting(), 0u) << c.name;
        outside.reset();
        EXPECT_EQ(GoodsSeenBy(*other), c.stored) << c.name;
    }
}

} // namespace
