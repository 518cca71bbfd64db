/*
 * Tests SeatCloseHandler. A close takes a seat offline and closes its open calls only when the
 * computer row for that address still holds the closing connection id. On a match it calls the
 * chat-window, chat-seat and seat-list hooks in that order. The last test drives the handler from
 * a real SeatServer and SeatDispatcher. There a MsgSeatConnected handler rewrites the row's CID,
 * so the late close of a replaced connection changes nothing.
 */
#include "counter/core/seatserver/SeatCloseHandler.h"

#include <optional>

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/support/LoopbackSocket.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatServer.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class SeatCloseHandlerTest : public ::testing::Test
{
protected:
    // Each seat gets an online computer row with the given CID and one call row that offline=0
    // counts as open.
    void AddSeat(const QString& ip, qint32 cid) const
    {
        ASSERT_TRUE(db->Execute(QStringLiteral("insert into computer (ip, online, CID) values (?, 1, ?)"), {ip, cid}));
        ASSERT_TRUE(db->Execute(QStringLiteral("insert into call (ip, class, note) values (?, 2, ?)"), {ip, "tea"}));
    }
    qint64 Online(const QString& ip) const
    {
        auto rows = db->Query(QStringLiteral("select online from computer where ip=?"), {ip});
        // -1 marks a failed query, so it cannot be mistaken for offline.
        return rows ? rows->Integer(0) : -1;
    }
    qint64 OpenCalls(const QString& ip) const
    {
        auto rows = db->Query(QStringLiteral("select count(*) from call where offline=0 and ip=?"), {ip});
        return rows ? rows->Integer(0) : -1;
    }
    void RecordHooks()
    {
        // Each hook appends a line, so the order of calls can be compared as one list.
        handler.SetHooks({
            [this](qint32 id) { hooks.append(QStringLiteral("chat window %1").arg(id)); },
            [this](qint32 id, const QString& ip) { hooks.append(QStringLiteral("chat seat %1 %2").arg(id).arg(ip)); },
            [this](const QString& ip) { hooks.append(QStringLiteral("seat list %1").arg(ip)); },
        });
    }

    TempProgramFolder folder;
    TestDatabase db;
    // Declared after folder and db so that both exist when the handler is built on the database.
    SeatCloseHandler handler{*db};
    QStringList hooks;
};

TEST_F(SeatCloseHandlerTest, CloseOfTheCurrentConnectionTakesOnlyThatSeatOffline)
{
    AddSeat(QStringLiteral("10.0.0.5"), 7);
    AddSeat(QStringLiteral("10.0.0.6"), 7); // the same id from an earlier run of the counter
    RecordHooks();

    handler.OnSeatClose(7, QStringLiteral("10.0.0.5"));

    EXPECT_EQ(Online(QStringLiteral("10.0.0.5")), 0);
    EXPECT_EQ(OpenCalls(QStringLiteral("10.0.0.5")), 0);
    EXPECT_EQ(Online(QStringLiteral("10.0.0.6")), 1);
    EXPECT_EQ(OpenCalls(QStringLiteral("10.0.0.6")), 1);
    EXPECT_EQ(hooks,
              QStringList({QStringLiteral("chat window 7"),
                           QStringLiteral("chat seat 7 10.0.0.5"),
                           QStringLiteral("seat list 10.0.0.5")}));
    auto cid = db->Query(QStringLiteral("select CID from computer where ip='10.0.0.5'"));
    EXPECT_EQ(cid->Integer(0), 7); // kept for the senders that look it up
}

TEST_F(SeatCloseHandlerTest, LateCloseOfAnOlderConnectionChangesNothing)
{
    AddSeat(QStringLiteral("10.0.0.5"), 8); // reconnected on 8 before the close of 7 came
    RecordHooks();

    handler.OnSeatClose(7, QStringLiteral("10.0.0.5"));
    handler.OnSeatClose(9, QStringLiteral("10.0.0.99")); // no row at all

    EXPECT_EQ(Online(QStringLiteral("10.0.0.5")), 1);
    EXPECT_EQ(OpenCalls(QStringLiteral("10.0.0.5")), 1);
    EXPECT_TRUE(hooks.isEmpty());
}

// Over real sockets: a seat connects, connects again from the same address, and the old connection's close
// arrives after the new one is registered.
TEST_F(SeatCloseHandlerTest, ReconnectedSeatStaysOnlineWhenItsOldConnectionCloses)
{
    // Stands in for the registration on MsgSeatConnected: the row's CID becomes the new connection.
    class Closes final : public SeatCloseSink
    {
    public:
        // Forwards each close to the real handler, then records the id so the test can wait for
        // it.
        explicit Closes(SeatCloseHandler& handler) : m_handler(handler) {}
        void OnSeatClose(qint32 connectionId, const QString& ip) override
        {
            m_handler.OnSeatClose(connectionId, ip);
            closed.append(connectionId);
        }
        QList<qint32> closed;

    private:
        SeatCloseHandler& m_handler;
    } closes(handler);
    const QString ip = QStringLiteral("127.0.0.1");
    // CID 0 is a placeholder until the first connection registers.
    AddSeat(ip, 0);
    QList<qint32> registered;

    // The dispatcher needs the server for addresses and must outlive it, as the server may hand a frame
    // over while it stops.
    std::optional<SeatDispatcher> dispatcher;
    SeatServer server;
    // Emplaced only after the server exists, because the dispatcher is built from it.
    dispatcher.emplace(server);
    dispatcher->SetHandler(MsgSeatConnected, [&](const SeatMessage& message) {
        db->Execute(QStringLiteral("update computer set CID=?, online=1 where ip=?"),
                    {message.connectionId, message.ip});
        registered.append(message.connectionId);
    });
    // Port 0 binds a free port, read back through server.Port().
    ASSERT_TRUE(server.Listen(*dispatcher, closes, QStringLiteral("127.0.0.1"), 0));

    LoopbackSocket first = LoopbackSocket::Connect(server.Port());
    ASSERT_TRUE(WaitUntil([&] { return registered.size() == 1; }));
    LoopbackSocket second = LoopbackSocket::Connect(server.Port());
    // Both connections come from 127.0.0.1. After the second registration the row's CID is the
    // second id.
    ASSERT_TRUE(WaitUntil([&] { return registered.size() == 2; }));

    first.Close();
    ASSERT_TRUE(WaitUntil([&] { return closes.closed.contains(registered[0]); }));
    EXPECT_EQ(Online(ip), 1);
    // The first id no longer matches the row, so its close leaves the seat online with its call
    // open.
    EXPECT_EQ(OpenCalls(ip), 1);

    second.Close();
    ASSERT_TRUE(WaitUntil([&] { return closes.closed.contains(registered[1]); }));
    EXPECT_EQ(Online(ip), 0);
    // The second close matches the current CID, so the seat goes offline and its call closes.
    EXPECT_EQ(OpenCalls(ip), 0);
}

} // namespace
