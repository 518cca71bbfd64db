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

// A program folder with its database, the queue of this program's connection, and a second connection to the
// same file, as another program has it. Each write added inserts a goods row named after it ("bad" fails); what
// happened to each is written to `log`.
struct QueueAndOtherProgram
{
    void Add(const char* name)
    {
        const QString goods = QString::fromLatin1(name);
        queue.Add({
            .write =
                [this, goods] {
                    return goods != u"bad" &&
                           db->Execute(QStringLiteral("INSERT INTO goods (nam,tm) VALUES (?,?)"), {goods, goods});
                },
            .committed = [this, goods] { log << goods; },
            .failed = [this, goods](const QString&) { log << QStringLiteral("lost ") + goods; },
        });
    }

    TempProgramFolder folder;
    TestDatabase db;
    std::unique_ptr<SqlCipherDatabase> other =
        SqlCipherDatabase::Open(db.Path(), DatabaseKey::Read(QStringLiteral(".")));
    QueuedWrites& queue = db->Queued();
    QStringList log;
};

qint64 GoodsSeenBy(Database& database)
{
    const auto rows = database.Query(QStringLiteral("SELECT count(*) FROM goods"));
    return rows ? rows->Integer(0) : -1;
}

TEST(QueuedWritesTest, AnotherConnectionsLockHoldsTheWritesNotTheThread)
{
    QueueAndOtherProgram t;
    ASSERT_TRUE(t.other);
    auto outside = std::make_unique<Transaction>(*t.other);
    ASSERT_TRUE(outside->IsOpen());

    QElapsedTimer took;
    took.start();
    for (const char* name : {"a", "bad", "b"})
        t.Add(name);
    EXPECT_LT(took.elapsed(), 1000) << "waited for the lock";
    EXPECT_EQ(t.queue.Waiting(), 3u);
    EXPECT_TRUE(t.log.isEmpty());
    // Reads go on meanwhile.
    EXPECT_EQ(GoodsSeenBy(*t.db), 0);

    outside.reset();
    ASSERT_TRUE(WaitUntil([&] { return t.log.size() == 3; }));
    EXPECT_EQ(t.log, QStringList({"a", "lost bad", "b"}));
    EXPECT_EQ(GoodsSeenBy(*t.other), 2);
    EXPECT_EQ(t.queue.Waiting(), 0u);
}

TEST(QueuedWritesTest, HeldWritesWaitForTheRelease)
{
    QueueAndOtherProgram t;
    ASSERT_TRUE(t.other);
    t.queue.Hold();
    t.Add("a");
    t.Add("b");
    EXPECT_EQ(GoodsSeenBy(*t.db), 0);
    t.queue.Release();
    EXPECT_EQ(t.log, QStringList({"a", "b"}));
    EXPECT_EQ(GoodsSeenBy(*t.other), 2);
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
        QueueAndOtherProgram t;
        ASSERT_TRUE(t.other);
        t.queue.Hold();
        for (const char* name : {"a", "bad", "b"})
            t.Add(name);
        std::unique_ptr<Transaction> outside;
        if (c.lockHeld) {
            outside = std::make_unique<Transaction>(*t.other);
            ASSERT_TRUE(outside->IsOpen()) << c.name;
        }
        t.queue.Settle();
        EXPECT_EQ(t.log.join(QStringLiteral(", ")).toStdString(), c.log) << c.name;
        EXPECT_EQ(t.queue.Waiting(), 0u) << c.name;
        outside.reset();
        EXPECT_EQ(GoodsSeenBy(*t.other), c.stored) << c.name;
    }
}

} // namespace
