/*
 * Drives `SeatConnection` against a `TestCounter` on loopback and checks `SeatSettings` parsing of
 * set.ini. The tests observe the connection through its `PanelChanged`, `InboundServerFrame` and
 * `ConnectedChanged` signals and through the frames the counter recorded. They wait with
 * `WaitUntil` on conditions rather than fixed sleeps, so timing on a busy machine only lengthens
 * them. The short timings from `Fast` keep hellos and the reconnect countdown quick enough for a
 * test.
 */
#include "seat/app/connection/SeatConnection.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "seat/app/startup/SeatSettings.h"
#include "tests/seat/app/TestCounter.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// `helloMs` is the second timing. Tests that read the countdown with these timings expect it to
// start at 3.
SeatConnectionTimings Fast(int helloMs = 30000)
{
    return {20, helloMs, 3};
}

struct Received
{
    qint32 command;
    QByteArray body;
};

} // namespace

TEST(SeatConnectionTest, HelloWithTheHostNameFirstThenWhileConnected)
{
    TestCounter counter;
    SeatConnection connection(QStringLiteral("PC01"), Fast(80));
    connection.StartNetwork(QStringLiteral("127.0.0.1"), counter.Port());
    // With `helloMs` at 80 ms, three frames can only arrive if the hello repeats while connected,
    // not just once at connect.
    ASSERT_TRUE(counter.WaitForFrames(3));
    EXPECT_TRUE(connection.IsConnected());
    // 07 00 00 00, 04 00 00 00, 50 43 30 31
    EXPECT_EQ(counter.Received().left(12), QByteArray::fromHex("070000000400000050433031"));
    for (const SeatFrame& frame : counter.Frames()) {
        EXPECT_EQ(frame.command, MsgSeatHello);
        EXPECT_EQ(frame.body, QByteArray("PC01"));
    }
}

TEST(SeatConnectionTest, ReconnectsAfterTheCounterDropsTheConnection)
{
    TestCounter counter;
    SeatConnection connection(QStringLiteral("PC01"), Fast());
    QStringList captions;
    QObject::connect(&connection, &SeatConnection::PanelChanged, &connection, [&] {
        captions.append(connection.ReconnectCaption());
    });
    connection.StartNetwork(QStringLiteral("127.0.0.1"), counter.Port());
    ASSERT_TRUE(counter.WaitForFrames(1));
    ASSERT_TRUE(connection.IsConnected());

    counter.DropConnection();
    ASSERT_TRUE(WaitUntil([&] { return !connection.IsConnected(); }));
    // The countdown is already running as soon as the connection reports it is down.
    EXPECT_TRUE(connection.CountdownRunning());
    // Counted down, then a new attempt, then a fresh hello on the new connection.
    ASSERT_TRUE(counter.WaitForConnections(2));
    ASSERT_TRUE(counter.WaitForFrames(1));
    EXPECT_EQ(counter.Frames().first().command, MsgSeatHello);
    ASSERT_TRUE(WaitUntil([&] { return connection.IsConnected(); }));
    EXPECT_FALSE(connection.CountdownRunning());
    // The search starts at the first "重连(3s)", so earlier captions are not checked. The five from
    // there show each second down to 0s, then the connecting caption.
    const qsizetype at = captions.indexOf(QStringLiteral("重连(3s)"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(captions.mid(at, 5),
              QStringList({QStringLiteral("重连(3s)"),
                           QStringLiteral("重连(2s)"),
                           QStringLiteral("重连(1s)"),
                           QStringLiteral("重连(0s)"),
                           QStringLiteral("连接中")}));
}

TEST(SeatConnectionTest, FramesSplitOrJoinedAcrossReadsArriveOnceInOrder)
{
    TestCounter counter;
    SeatConnection connection(QStringLiteral("PC01"), Fast());
    QList<Received> frames;
    QObject::connect(&connection, &SeatConnection::InboundServerFrame, &connection, [&](qint32 c, const QByteArray& b) {
        frames.append({c, b});
    });
    connection.StartNetwork(QStringLiteral("127.0.0.1"), counter.Port());
    ASSERT_TRUE(counter.WaitForFrames(1));

    // One frame cut inside its header and body, then two frames and an empty body in one write.
    const QByteArray cooldown = SeatFrameBytes(MsgCallCooldown, Int32Body(30));
    // The pieces are bytes 0–2, 3–6, 7–9 and 10 onward. The header is two 4-byte ints (command,
    // then length) and the body is one 4-byte int. So the cuts at 3, 7 and 10 fall inside the
    // command, inside the length and inside the body.
    for (const QByteArray& piece : {cooldown.left(3), cooldown.mid(3, 4), cooldown.mid(7, 3), cooldown.mid(10)}) {
        counter.SendRaw(piece);
        // Running events between writes makes each piece arrive in its own read.
        RunEventsFor(std::chrono::milliseconds(20));
    }
    counter.SendRaw(SeatFrameBytes(MsgCafeNotice, "abc") + SeatFrameBytes(MsgGoodsEnd, {}) +
                    SeatFrameBytes(MsgWindowTitle, "t"));
    ASSERT_TRUE(WaitUntil([&] { return frames.size() >= 4; }));
    // The extra wait shows that no fifth frame or duplicate follows.
    RunEventsFor(std::chrono::milliseconds(30));
    ASSERT_EQ(frames.size(), 4);
    EXPECT_EQ(frames[0].command, MsgCallCooldown);
    EXPECT_EQ(frames[0].body, QByteArray::fromHex("1e000000"));
    EXPECT_EQ(frames[1].command, MsgCafeNotice);
    EXPECT_EQ(frames[1].body, QByteArray("abc"));
    EXPECT_EQ(frames[2].command, MsgGoodsEnd);
    // An empty body is expected back as four zero bytes, not as an empty array.
    EXPECT_EQ(frames[2].body, QByteArray(4, '\0'));
    EXPECT_EQ(frames[3].command, MsgWindowTitle);
}

TEST(SeatConnectionTest, ABadLengthClosesTheConnectionAndStartsTheCountdown)
{
    // Below 1, negative and above the cap for frames from the counter (16 MiB).
    for (const qint32 length : {0, -5, (16 << 20) + 1}) {
        SCOPED_TRACE(length);
        TestCounter counter;
        SeatConnection connection(QStringLiteral("PC01"), Fast());
        QList<Received> frames;
        QObject::connect(
            &connection, &SeatConnection::InboundServerFrame, &connection, [&](qint32 c, const QByteArray& b) {
                frames.append({c, b});
            });
        connection.StartNetwork(QStringLiteral("127.0.0.1"), counter.Port());
        ASSERT_TRUE(counter.WaitForFrames(1));

        // The header is built by hand because `SeatFrameBytes` would write the true length; 16
        // filler bytes follow it.
        counter.SendRaw(Int32Body(MsgCafeNotice) + Int32Body(length) + QByteArray(16, 'x'));
        ASSERT_TRUE(counter.WaitForDisconnect());
        ASSERT_TRUE(WaitUntil([&] { return !connection.IsConnected(); }));
        // The next connection starts with a fresh receive state.
        ASSERT_TRUE(counter.WaitForConnections(2));
        ASSERT_TRUE(counter.WaitForFrames(1));
        counter.Send(MsgCafeNotice, "ok");
        ASSERT_TRUE(WaitUntil([&] { return !frames.isEmpty(); }));
        // The first frame delivered afterwards must be the new "ok". This shows none of the 16
        // bytes after the bad header were carried into the new connection.
        EXPECT_EQ(frames.first().body, QByteArray("ok"));
    }
}

TEST(SeatConnectionTest, AnAddressThatCannotStartCountsDownAndTriesAgain)
{
    SeatConnection connection(QStringLiteral("PC01"), Fast());
    int attempts = 0;
    QString last;
    QObject::connect(&connection, &SeatConnection::PanelChanged, &connection, [&] {
        // An attempt is counted only on a change to the connecting caption, so repeated panel
        // updates while connecting do not add to it.
        if (connection.ReconnectCaption() == QStringLiteral("连接中") && last != QStringLiteral("连接中"))
            ++attempts;
        last = connection.ReconnectCaption();
    });
    // An empty server address fails within `StartNetwork` itself, so the checks below need no
    // waiting.
    connection.StartNetwork(QString(), DefaultSeatPort);
    // The first tick comes at once and tries again; the countdown then runs from the top.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(connection.StatusText(), QStringLiteral("连接失败!"));
    EXPECT_TRUE(connection.CountdownRunning());
    EXPECT_EQ(connection.ReconnectCountdown(), 3);
    EXPECT_FALSE(connection.IsConnected());
    // Sending fails at once while not connected.
    EXPECT_FALSE(connection.SendPacket(MsgText, "x"));
    EXPECT_TRUE(WaitUntil([&] { return attempts >= 2; }));
}

TEST(SeatConnectionTest, ASecondAttemptWaitsForTheOneUnderWay)
{
    TestCounter counter;
    SeatConnection connection(QStringLiteral("PC01"), Fast());
    QStringList statuses;
    QList<bool> changes;
    QObject::connect(
        &connection, &SeatConnection::PanelChanged, &connection, [&] { statuses.append(connection.StatusText()); });
    QObject::connect(&connection, &SeatConnection::ConnectedChanged, &connection, [&](bool connected) {
        changes.append(connected);
    });
    connection.StartNetwork(QStringLiteral("127.0.0.1"), counter.Port());
    // Pressed while the first attempt is under way, and again once it has connected: neither may report a
    // failure, start the countdown or touch the live connection.
    connection.ConnectToServer();
    EXPECT_FALSE(connection.CountdownRunning());
    ASSERT_TRUE(counter.WaitForFrames(1));
    ASSERT_TRUE(WaitUntil([&] { return connection.IsConnected(); }));
    connection.ConnectToServer();
    RunEventsFor(std::chrono::milliseconds(100));

    EXPECT_FALSE(statuses.contains(QStringLiteral("连接失败!")));
    EXPECT_FALSE(connection.CountdownRunning());
    EXPECT_TRUE(connection.IsConnected());
    // Exactly one `ConnectedChanged(true)` with no false in between, so the extra connect requests
    // never dropped the live connection.
    EXPECT_EQ(changes, QList<bool>({true}));
    // Only one connection was ever accepted, so neither request opened a second one.
    EXPECT_EQ(counter.Connections(), 1);
    // Clearing drops the hellos, so `Received()` holds only the bytes of the `MsgText` frame sent
    // next.
    counter.ClearReceived();
    ASSERT_TRUE(connection.SendPacket(MsgText, "x"));
    EXPECT_TRUE(WaitUntil([&] {
        return counter.Received() == QByteArray::fromHex("05000000010000"
                                                         "0078");
    }));
}

TEST(SeatConnectionTest, SettingsReadServerAndPortWithTheDefault)
{
    struct Case
    {
        QByteArray ini;
        QString server;
        quint16 port;
    };
    // Section and key names match regardless of case. A port of 0, non-numeric text or above 65535
    // falls back to 20166. " 8080x" is still read as 8080, so a leading space and trailing junk
    // are tolerated. A missing key leaves the server empty.
    const Case cases[] = {
        {"[set]\r\nserver=192.168.1.2\r\nport=2016\r\n", QStringLiteral("192.168.1.2"), 2016},
        {"[SET]\r\nSERVER=counter\r\nport=0\r\n", QStringLiteral("counter"), 20166},
        {"[set]\r\nserver=a\r\n", QStringLiteral("a"), 20166},
        {"[set]\r\nport= 8080x\r\n", QString(), 8080},
        {"[set]\r\nport=abc\r\n", QString(), 20166},
        {"[set]\r\nport=70000\r\n", QString(), 20166},
        {"", QString(), 20166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        TempProgramFolder folder;
        // The empty case writes no file at all, so a missing set.ini is tested as well.
        if (!c.ini.isEmpty())
            folder.WriteFile(QStringLiteral("set.ini"), c.ini);
        const SeatSettings settings = SeatSettings::Read(folder.Path());
        EXPECT_EQ(settings.server, c.server);
        EXPECT_EQ(settings.port, c.port);
    }
}
