#include "counter/core/seatserver/SeatServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QtEndian>

#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatFrame.h"
#include "tests/support/LoopbackSocket.h"

namespace {

using namespace std::chrono_literals;

struct HandedMessage
{
    qint32 connectionId = 0;
    qint32 command = 0;
    QByteArray body;
};

// Records what the server hands over, and whether it came on the window thread.
class RecordingSinks final : public SeatMessageSink, public SeatCloseSink
{
public:
    void OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray& body) override
    {
        offWindowThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        messages.push_back({connectionId, command, body});
    }
    void OnSeatClose(qint32 connectionId, const QString& ip) override
    {
        offWindowThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        closes[connectionId] = ip;
    }

    std::vector<qint32> Accepted() const
    {
        std::vector<qint32> ids;
        for (const HandedMessage& message : messages) {
            if (message.command == MsgSeatConnected)
                ids.push_back(message.connectionId);
        }
        return ids;
    }
    std::vector<HandedMessage> Of(qint32 connectionId) const
    {
        std::vector<HandedMessage> found;
        std::copy_if(messages.begin(), messages.end(), std::back_inserter(found), [&](const HandedMessage& m) {
            return m.connectionId == connectionId;
        });
        return found;
    }
    bool Closed(qint32 connectionId) const { return closes.contains(connectionId); }

    std::vector<HandedMessage> messages;
    std::map<qint32, QString> closes;
    bool offWindowThread = false;
};

class SeatServerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Listen(sinks, sinks, QStringLiteral("127.0.0.1"), 0)); }

    // A seat connected and announced; its connection id.
    qint32 ConnectSeat(LoopbackSocket& seat)
    {
        const size_t before = sinks.Accepted().size();
        EXPECT_TRUE(seat.IsValid());
        EXPECT_TRUE(WaitUntil([&] { return sinks.Accepted().size() > before; }));
        return sinks.Accepted().empty() ? 0 : sinks.Accepted().back();
    }

    RecordingSinks sinks; // outlives the server, which hands over the last closes as it goes
    SeatServer server;
};

QByteArray Header(qint32 command, qint32 length)
{
    QByteArray header(8, Qt::Uninitialized);
    qToLittleEndian<qint32>(command, header.data());
    qToLittleEndian<qint32>(length, header.data() + 4);
    return header;
}

TEST_F(SeatServerTest, AnnouncesConnectionThenHandsOverItsFramesOnTheWindowThread)
{
    LoopbackSocket seat = LoopbackSocket::Connect(server.Port());
    // The hello of a PC named PC01, sent at once with a text message split inside its header.
    const QByteArray hello = QByteArray::fromHex("07000000"
                                                 "04000000"
                                                 "50433031");
    const QByteArray text = SeatFrameBytes(MsgText, TextBody(QStringLiteral("你好")));
    ASSERT_TRUE(seat.Write(hello + text.left(5)));
    ASSERT_TRUE(seat.Write(text.mid(5)));

    ASSERT_TRUE(WaitUntil([&] { return sinks.messages.size() == 3; }));
    const qint32 id = sinks.messages[0].connectionId;
    EXPECT_GT(id, 0);
    EXPECT_EQ(sinks.messages[0].command, MsgSeatConnected);
    EXPECT_EQ(sinks.messages[0].body, QByteArray::fromHex("01010101"));
    EXPECT_EQ(sinks.messages[1].connectionId, id);
    EXPECT_EQ(sinks.messages[1].command, MsgSeatHello);
    EXPECT_EQ(sinks.messages[1].body, QByteArray("PC01"));
    EXPECT_EQ(sinks.messages[2].command, MsgText);
    EXPECT_EQ(BodyTextAt(sinks.messages[2].body), QStringLiteral("你好"));
    EXPECT_FALSE(sinks.offWindowThread);
    EXPECT_EQ(server.AddressOf(id)->ip, QStringLiteral("127.0.0.1"));
}

// 200 seats at once, each sending 50 frames cut into random pieces, all interleaved: every frame arrives
// whole, once, in its connection's order, after that connection's MsgSeatConnected.
TEST_F(SeatServerTest, ManySeatsAtOnceArriveCompleteAndInOrder)
{
    constexpr int Seats = 200;
    constexpr int FramesEach = 50;
    std::mt19937 random(20166);
    std::vector<std::vector<SeatFrame>> sent(Seats);
    for (int seat = 0; seat < Seats; ++seat) {
        for (int sequence = 0; sequence < FramesEach; ++sequence) {
            QByteArray body = Int32Body(seat) + Int32Body(sequence);
            body += QByteArray(static_cast<qsizetype>(random() % 600), static_cast<char>(random()));
            // Any number passes through the server; 111 is left out only to tell the connections apart.
            qint32 command = static_cast<qint32>(random() % 260) - 10;
            if (command == MsgSeatConnected)
                command = MsgSeatHello;
            sent[seat].push_back({command, body});
        }
    }

    std::atomic<bool> clientFailed = false;
    std::vector<LoopbackSocket> sockets;
    sockets.reserve(Seats);
    std::thread client([&] {
        std::mt19937 chunking(7469);
        // Each seat's stream, and how far it has been written.
        std::vector<QByteArray> streams;
        for (const auto& frames : sent) {
            QByteArray stream;
            for (const SeatFrame& frame : frames)
                stream += SeatFrameBytes(frame.command, frame.body);
            streams.push_back(stream);
        }
        // Each seat from its own address, as in a café: one address holds only a few connections.
        for (int seat = 0; seat < Seats; ++seat)
            sockets.push_back(LoopbackSocket::ConnectFrom(server.Port(), seat + 1));
        std::vector<qsizetype> written(Seats, 0);
        std::vector<int> pending(Seats);
        for (int seat = 0; seat < Seats; ++seat)
            pending[seat] = seat;
        while (!pending.empty()) {
            const size_t pick = chunking() % pending.size();
            const int seat = pending[pick];
            const qsizetype size = std::min<qsizetype>(1 + chunking() % 700, streams[seat].size() - written[seat]);
            if (!sockets[seat].Write(QByteArrayView(streams[seat]).sliced(written[seat], size)))
                clientFailed = true;
            written[seat] += size;
            if (written[seat] == streams[seat].size()) {
                pending[pick] = pending.back();
                pending.pop_back();
            }
        }
    });
    const bool arrived = WaitUntil([&] { return sinks.messages.size() == size_t(Seats * (FramesEach + 1)); }, 30s);
    client.join();
    ASSERT_FALSE(clientFailed);
    ASSERT_TRUE(arrived) << sinks.messages.size();

    std::set<qint32> seatsSeen;
    const std::vector<qint32> ids = sinks.Accepted();
    ASSERT_EQ(ids.size(), size_t(Seats));
    for (const qint32 id : ids) {
        const std::vector<HandedMessage> got = sinks.Of(id);
        ASSERT_EQ(got.size(), size_t(FramesEach + 1));
        EXPECT_EQ(got[0].command, MsgSeatConnected);
        const qint32 seat = BodyInt32At(got[1].body, 0);
        ASSERT_TRUE(seat >= 0 && seat < Seats);
        EXPECT_TRUE(seatsSeen.insert(seat).second) << "two connections carried seat " << seat;
        for (int sequence = 0; sequence < FramesEach; ++sequence) {
            EXPECT_EQ(got[sequence + 1].command, sent[seat][sequence].command);
            EXPECT_EQ(got[sequence + 1].body, sent[seat][sequence].body) << "seat " << seat << " frame " << sequence;
        }
    }
    EXPECT_FALSE(sinks.offWindowThread);
}

// A length below 1 or above the cap closes that connection; its earlier frames were handed over, and the
// other seat goes on.
TEST_F(SeatServerTest, BadLengthClosesOnlyItsConnection)
{
    LoopbackSocket good = LoopbackSocket::Connect(server.Port());
    const qint32 goodId = ConnectSeat(good);
    for (const qint32 length : {-1, 0, std::numeric_limits<qint32>::max(), MaxFrameLengthFromSeat + 1}) {
        SCOPED_TRACE(length);
        LoopbackSocket bad = LoopbackSocket::Connect(server.Port());
        const qint32 badId = ConnectSeat(bad);
        ASSERT_TRUE(bad.Write(SeatFrameBytes(MsgSeatHello, "PC02") + Header(MsgText, length) + "abcdefgh"));

        ASSERT_TRUE(WaitUntil([&] { return sinks.Closed(badId); }));
        EXPECT_TRUE(bad.WaitForEnd());
        const std::vector<HandedMessage> fromBad = sinks.Of(badId);
        ASSERT_EQ(fromBad.size(), 2u);
        EXPECT_EQ(fromBad[1].body, QByteArray("PC02"));
        EXPECT_EQ(sinks.closes[badId], QStringLiteral("127.0.0.1"));

        const size_t before = sinks.Of(goodId).size();
        ASSERT_TRUE(good.Write(SeatFrameBytes(MsgText, "still here")));
        ASSERT_TRUE(WaitUntil([&] { return sinks.Of(goodId).size() == before + 1; }));
        EXPECT_EQ(sinks.Of(goodId).back().body, QByteArray("still here"));
        EXPECT_FALSE(sinks.Closed(goodId));
    }
}

TEST_F(SeatServerTest, FrameOfExactlyTheCapIsAccepted)
{
    LoopbackSocket seat = LoopbackSocket::Connect(server.Port());
    const qint32 id = ConnectSeat(seat);
    const QByteArray body(MaxFrameLengthFromSeat, 'x');
    ASSERT_TRUE(seat.Write(SeatFrameBytes(MsgShopOrder, body) + SeatFrameBytes(MsgSeatHello, "PC03")));
    ASSERT_TRUE(WaitUntil([&] { return sinks.Of(id).size() == 3; }));
    EXPECT_EQ(sinks.Of(id)[1].body, body);
    EXPECT_EQ(sinks.Of(id)[2].body, QByteArray("PC03"));
    EXPECT_FALSE(sinks.Closed(id));
}

TEST_F(SeatServerTest, SendToSeatWritesHeaderAndBodyAndFailsOnceClosed)
{
    LoopbackSocket seat = LoopbackSocket::Connect(server.Port());
    const qint32 id = ConnectSeat(seat);
    EXPECT_TRUE(server.SendToSeat(id, MsgCallCooldown, Int32Body(30)));
    EXPECT_TRUE(server.SendToSeat(id, MsgSongList, {}));
    EXPECT_EQ(seat.Read(24).toHex(),
              QByteArray("0b000000040000001e000000"
                         "060000000400000000000000"));

    EXPECT_FALSE(server.SendToSeat(id + 1000, MsgText, "nobody"));
    EXPECT_FALSE(server.SendToSeat(id, MsgGoodsImage, QByteArray(MaxFrameLengthFromCounter + 1, '\xFF')));

    seat.Close();
    ASSERT_TRUE(WaitUntil([&] { return sinks.Closed(id); }));
    EXPECT_FALSE(server.SendToSeat(id, MsgText, "gone"));
    // The close is handed over while the connection is still being taken down; then its id is dead.
    EXPECT_TRUE(WaitUntil([&] { return !server.AddressOf(id).has_value(); }));
}

// A seat that takes nothing of what is sent to it is closed once its send queue is full, rather than
// holding the counter's memory; the send that finds the queue full reports failure.
TEST_F(SeatServerTest, SeatThatStopsReadingIsClosed)
{
    LoopbackSocket seat = LoopbackSocket::Connect(server.Port());
    const qint32 id = ConnectSeat(seat);
    const QByteArray picture(1 << 20, '\xFF');
    int sent = 0;
    while (sent < 1000 && server.SendToSeat(id, MsgGoodsImage, picture))
        ++sent;
    EXPECT_LT(sent, 1000);
    ASSERT_TRUE(WaitUntil([&] { return sinks.Closed(id); }));
    EXPECT_FALSE(server.SendToSeat(id, MsgText, "gone"));
}

// Seats that connect and leave without a word are announced and closed, and no id comes twice.
TEST_F(SeatServerTest, AFloodingAddressWaitsInItsOwnConnectionWhileOthersGoOn)
{
    LoopbackSocket flood = LoopbackSocket::ConnectFrom(server.Port(), 2);
    const qint32 floodId = ConnectSeat(flood);
    QByteArray frames;
    for (int i = 0; i < 300; ++i)
        frames += SeatFrameBytes(MsgSeatHello, "FLOOD");
    ASSERT_TRUE(flood.Write(frames));
    ASSERT_TRUE(WaitUntil([&] { return sinks.Of(floodId).size() > 50; }));

    LoopbackSocket seat = LoopbackSocket::ConnectFrom(server.Port(), 3);
    const qint32 seatId = ConnectSeat(seat);
    ASSERT_TRUE(seat.Write(SeatFrameBytes(MsgSeatHello, "PC03")));
    ASSERT_TRUE(WaitUntil([&] { return sinks.Of(seatId).size() == 2; }));
    // The flood had its burst and then a few frames a second; the rest waits unread in its own connection,
    // which stays open.
    EXPECT_LT(sinks.Of(floodId).size(), 130u);
    EXPECT_FALSE(sinks.Closed(floodId));
}

TEST_F(SeatServerTest, ConnectionIdsAreNeverReused)
{
    std::vector<qint32> ids;
    for (int i = 0; i < 20; ++i) {
        // Each from its own address: one address that reconnects in a loop is held back.
        LoopbackSocket seat = LoopbackSocket::ConnectFrom(server.Port(), i + 1);
        const qint32 id = ConnectSeat(seat);
        seat.Close();
        ASSERT_TRUE(WaitUntil([&] { return sinks.Closed(id); }));
        ids.push_back(id);
    }
    EXPECT_EQ(std::set<qint32>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (const qint32 id : ids)
        EXPECT_EQ(sinks.Of(id).size(), 1u); // MsgSeatConnected only
}

TEST_F(SeatServerTest, SecondListenIsRefused)
{
    EXPECT_FALSE(server.Listen(sinks, sinks, QStringLiteral("127.0.0.1"), 0));
    EXPECT_NE(server.Port(), 0);
}

} // namespace

TEST(SeatServerLimitsTest, OnlyWholeFramesKeepASeatFromTheIdleClose)
{
    RecordingSinks sinks;
    // The idle time is long beside the talking seat's steps, so that a late wake-up on a busy machine does not
    // leave it silent for that long.
    constexpr auto Idle = 1s;
    PullServerLimits limits = SeatServerLimits::Defaults();
    limits.idleTimeout = Idle;
    SeatServer server(limits);
    ASSERT_TRUE(server.Listen(sinks, sinks, QStringLiteral("127.0.0.1"), 0));
    const auto accepted = [&sinks](std::size_t count) {
        return WaitUntil([&] { return sinks.Accepted().size() == count; });
    };
    LoopbackSocket talking = LoopbackSocket::Connect(server.Port());
    ASSERT_TRUE(accepted(1));
    const qint32 talkingId = sinks.Accepted().back();
    // A frame cut short: its bytes come, the frame never does.
    LoopbackSocket cut = LoopbackSocket::Connect(server.Port());
    ASSERT_TRUE(accepted(2));
    const qint32 cutId = sinks.Accepted().back();
    ASSERT_TRUE(cut.Write(Header(MsgSeatHello, 100) + QByteArray(10, 'x')));

    // Kept up until the cut one has gone and the talking one has lived well past its idle time.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] { return std::chrono::steady_clock::now() - start; };
    std::size_t hellos = 0;
    while ((!sinks.Closed(cutId) || elapsed() < 2 * Idle) && elapsed() < 30s) {
        ASSERT_TRUE(talking.Write(SeatFrameBytes(MsgSeatHello, "PC-01")));
        ++hellos;
        RunEventsFor(100ms);
    }
    EXPECT_TRUE(sinks.Closed(cutId));
    EXPECT_TRUE(cut.WaitForEnd());
    EXPECT_FALSE(sinks.Closed(talkingId));
    EXPECT_TRUE(WaitUntil([&] { return sinks.Of(talkingId).size() >= 1 + hellos; }));
    EXPECT_EQ(sinks.Of(talkingId).size(), 1 + hellos); // announced, then the hellos
}

// A seat that said hello is the last to go when places or memory run short, whoever floods meanwhile.
TEST(SeatServerLimitsTest, ASeatThatSaidHelloOutlastsSilentPeersAndUnfinishedFrames)
{
    RecordingSinks sinks;
    PullServerLimits limits = SeatServerLimits::Defaults();
    limits.maxConnections = 3;
    limits.maxReceivedBytes = 48 * 1024;
    SeatServer server(limits);
    ASSERT_TRUE(server.Listen(sinks, sinks, QStringLiteral("127.0.0.1"), 0));
    const auto connect = [&](int lastByte) {
        const std::size_t before = sinks.Accepted().size();
        LoopbackSocket peer = LoopbackSocket::ConnectFrom(server.Port(), lastByte);
        EXPECT_TRUE(WaitUntil([&] { return sinks.Accepted().size() > before; }));
        return std::pair{std::move(peer), sinks.Accepted().back()};
    };
    auto [seat, seatId] = connect(2);
    ASSERT_TRUE(seat.Write(SeatFrameBytes(MsgSeatHello, "PC02")));
    ASSERT_TRUE(WaitUntil([&] { return sinks.Of(seatId).size() == 2; }));
    // The seat's next frame is large and still coming: it holds the most.
    ASSERT_TRUE(seat.Write(Header(MsgText, MaxFrameLengthFromSeat) + QByteArray(30 * 1024, 'x')));
    RunEventsFor(50ms);

    // Silent peers fill the places: each new one closes the one before it, never the seat, the oldest.
    std::vector<std::pair<LoopbackSocket, qint32>> silent;
    for (int i = 0; i < 4; ++i)
        silent.push_back(connect(10 + i));
    for (std::size_t i = 0; i + 2 < silent.size(); ++i)
        EXPECT_TRUE(WaitUntil([&] { return sinks.Closed(silent[i].second); })) << i;

    // A hoarder takes the unfinished frames over the bound: it goes, not the seat.
    auto& [hoarder, hoarderId] = silent.back();
    ASSERT_TRUE(hoarder.Write(Header(MsgText, MaxFrameLengthFromSeat) + QByteArray(20 * 1024, 'x')));
    EXPECT_TRUE(WaitUntil([&, id = hoarderId] { return sinks.Closed(id); }));
    EXPECT_FALSE(sinks.Closed(seatId));
    ASSERT_TRUE(seat.Write(QByteArray(MaxFrameLengthFromSeat - 30 * 1024, 'y')));
    ASSERT_TRUE(seat.Write(SeatFrameBytes(MsgSeatHello, "PC02")));
    ASSERT_TRUE(WaitUntil([&] { return sinks.Of(seatId).size() == 4; }));
    EXPECT_EQ(sinks.Of(seatId)[2].body.size(), MaxFrameLengthFromSeat);
    EXPECT_TRUE(server.SendToSeat(seatId, MsgText, "ok"));
    EXPECT_EQ(seat.Read(10), SeatFrameBytes(MsgText, "ok"));
}
