/*
 * Exercises SeatRequestStore batching through CallHandler. Between BeginBatch and EndBatch,
 * requests share one transaction, and their replies to seats and their service refreshes wait for
 * the commit. A row that fails alone is lost with one warning while the rest commit. A commit that
 * fails confirms nothing and still ends the batch.
 */
#include "counter/core/handlers/SeatRequestStore.h"

#include "common/protocol/MessageCatalogue.h"
#include "counter/core/handlers/CallHandler.h"
#include "platform/database/Database.h"
#include "platform/database/ProgramDatabase.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class SeatRequestStoreTest : public HandlerFixture
{
protected:
    // Three seats each call a waiter inside one batch.
    void ThreeCallsInABatch()
    {
        // The batch must begin before the calls so that all three writes fall into the one
        // transaction.
        store.BeginBatch();
        for (int i = 0; i < 3; ++i) {
            const QString ip = QStringLiteral("192.168.1.%1").arg(30 + i);
            seats.open[10 + i] = {ip, 1};
            calls.AcceptSeatCall(10 + i, 2, ip, QStringLiteral("call %1").arg(i));
        }
    }

    // Rows of `call` as another program sees them through its own connection.
    qint64 CallsSeenFromOutside()
    {
        // A separate connection sees only committed rows, so 0 before EndBatch shows the batch is
        // still open. -1 means the open or the query failed.
        const std::unique_ptr<Database> other = OpenProgramDatabase(folder.Path());
        const std::optional<RecordSet> rows =
            other ? other->Query(QStringLiteral("SELECT COUNT(*) FROM [call]")) : std::nullopt;
        return rows ? rows->Integer(0) : -1;
    }

    CallHandler calls{context, store};
};

TEST_F(SeatRequestStoreTest, ABatchCommitsOnceAndAnswersOnlyAfterTheCommit)
{
    ThreeCallsInABatch();
    // Nothing reaches the seats or the services until the commit.
    EXPECT_TRUE(seats.sent.empty());
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(CallsSeenFromOutside(), 0);

    // After the commit, replies go out in the order the calls arrived.
    store.EndBatch();
    EXPECT_EQ(CallsSeenFromOutside(), 3);
    ASSERT_EQ(seats.sent.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seats.sent[std::size_t(i)].connectionId, 10 + i);
        EXPECT_EQ(seats.sent[std::size_t(i)].command, MsgCallCooldown);
    }
    EXPECT_EQ(services.calls.size(), 3);
}

TEST_F(SeatRequestStoreTest, AFailedRequestInABatchLosesOnlyItself)
{
    // The trigger aborts only the second seat's insert, so connection 11 gets no reply and the
    // other two are stored and answered.
    ASSERT_TRUE(database->Execute(QStringLiteral("CREATE TRIGGER fail_one BEFORE INSERT ON [call] WHEN NEW.ip LIKE "
                                                 "'%.31' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")));
    const LogCapture logged;
    ThreeCallsInABatch();
    store.EndBatch();
    EXPECT_EQ(Rows(QStringLiteral("SELECT ip FROM [call] ORDER BY ID")), QStringList({"192.168.1.30", "192.168.1.32"}));
    ASSERT_EQ(seats.sent.size(), 2u);
    EXPECT_EQ(seats.sent[0].connectionId, 10);
    EXPECT_EQ(seats.sent[1].connectionId, 12);
    EXPECT_EQ(logged.Warnings().size(), 1);
}

TEST_F(SeatRequestStoreTest, ABatchWhoseCommitFailsConfirmsNothing)
{
    // A check that SQLite makes only at the commit, as a disk that fills up during it fails only there.
    ASSERT_TRUE(database->Execute(QStringLiteral("PRAGMA foreign_keys=ON")));
    // The deferred foreign key lets each insert through, since the trigger points at call ID -1.
    // It fails only at COMMIT, which makes the whole batch fail.
    ASSERT_TRUE(database->Execute(QStringLiteral("CREATE TABLE commit_guard (x INTEGER REFERENCES [call](ID) "
                                                 "DEFERRABLE INITIALLY DEFERRED)")));
    ASSERT_TRUE(database->Execute(QStringLiteral(
        "CREATE TRIGGER fail_at_commit AFTER INSERT ON [call] BEGIN INSERT INTO commit_guard VALUES (-1); END")));
    const LogCapture logged;
    ThreeCallsInABatch();
    store.EndBatch();
    EXPECT_TRUE(seats.sent.empty());
    EXPECT_TRUE(services.calls.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("[call]")), 0);
    ASSERT_EQ(logged.Warnings().size(), 1);
    // Batch mode is left even though the commit failed, so the next call runs on its own.
    EXPECT_FALSE(store.InBatch());

    // The next request, outside a batch, fails at its own commit the same way and is not confirmed either.
    clock.Advance(1);
    calls.AcceptSeatCall(10, 2, QStringLiteral("192.168.1.30"), QString());
    EXPECT_TRUE(seats.sent.empty());
    ASSERT_EQ(logged.Warnings().size(), 2);
    // The second warning, from the lone request, carries the text "and 2 more".
    EXPECT_TRUE(logged.Warnings()[1].contains(QStringLiteral("and 2 more")));
}

} // namespace
