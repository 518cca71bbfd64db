// The owners' pattern: every callback hands its work to the window thread with a blocking queued call and
// waits, and the window thread fetches, sends, disconnects and starts again from there.
#include "platform/net/AsioPullClient.h"
#include "platform/net/AsioPullServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QtEndian>

#include "tests/support/LoopbackSocket.h"

namespace {

constexpr qint32 CommandHangUp = 99;

// Runs fn on the thread of `window` and waits for it, as the owners hand frames, accepts and closes over.
template <typename Fn> void HandOver(QObject& window, Fn fn)
{
    QMetaObject::invokeMethod(&window, fn, Qt::BlockingQueuedConnection);
}

// Stands for the counter's seat server: on the window thread it cuts frames, echoes each one and hangs up
// on CommandHangUp. Its records are touched on the window thread only.
class WindowSeatServer final : public PullServerListener
{
public:
    ~WindowSeatServer() override { server.Stop(); }

    void OnAccept(ConnectionId id) override
    {
        HandOver(m_window, [this, id] { Log(id, "accept"); });
    }
    void OnReceive(ConnectionId id, qsizetype available) override
    {
        ++workersWaiting;
        HandOver(m_window, [this, id, available] { Cut(id, available); });
        --workersWaiting;
    }
    void OnClose(ConnectionId id) override
    {
        HandOver(m_window, [this, id] { Log(id, server.RemoteAddress(id) ? "close" : "close without address"); });
    }

    std::map<ConnectionId, QStringList> log;
    bool offWindowThread = false;
    std::atomic<int> workersWaiting = 0;

private:
    void Log(ConnectionId id, const QString& entry)
    {
        offWindowThread |= QThread::currentThread() != m_window.thread();
        log[id].append(entry);
    }

    void Cut(ConnectionId id, qsizetype available)
    {
        char header[8];
        while (available >= 8 && server.Peek(id, header, 8)) {
            const qint32 command = qFromLittleEndian<qint32>(header);
            const qint32 length = qFromLittleEndian<qint32>(header + 4);
            if (available < 8 + length)
                break;
            QByteArray frame(8 + length, '\0');
            if (!server.Fetch(id, frame.data(), frame.size()))
                break;
            available -= frame.size();
            Log(id, "frame " + QString::number(command));
            if (command == CommandHangUp)
                server.Disconnect(id); // the next Peek fails: the rest is never handled
            else
                server.Send(id, frame);
        }
    }

    QObject m_window; // made on the test's main thread, which plays the window thread

public:
    AsioPullServer server{*this};
};

// Stands for the seat: greets from OnConnect on the worker thread and, on the window thread, keeps
// reconnecting from its close until it has been connected `visits` times.
class WindowSeat final : public PullClientListener
{
public:
    WindowSeat(quint16 port, int visits) : m_port(port), m_visits(visits) {}
    ~WindowSeat() override { client.Stop(); }

    void OnConnect() override
    {
        client.Send(Frame(CommandHangUp, "PC-01"));
        HandOver(m_window, [this] { ++connects; });
    }
    void OnReceive(qsizetype) override {}
    void OnClose() override
    {
        HandOver(m_window, [this] {
            ++closes;
            if (connects < m_visits)
                restartsRefused += client.Start("127.0.0.1", m_port) ? 0 : 1;
        });
    }

    int connects = 0;
    int closes = 0;
    int restartsRefused = 0;

private:
    const quint16 m_port;
    const int m_visits;
    QObject m_window;

public:
    AsioPullClient client{*this};
};

QStringList Expected(std::initializer_list<const char*> entries)
{
    QStringList list;
    for (const char* entry : entries)
        list.append(entry);
    return list;
}

} // namespace

TEST(WindowThreadHandOverTest, FramesAcceptsAndClosesReachTheWindowThreadInOrder)
{
    WindowSeatServer owner;
    ASSERT_TRUE(owner.server.Start("127.0.0.1", 0));
    constexpr int peerCount = 10;
    std::vector<LoopbackSocket> peers;
    QByteArray stream;
    for (qint32 command = 1; command <= 5; ++command)
        stream += Frame(command, QByteArray(command * 10, char('0' + command)));
    for (int i = 0; i < peerCount; ++i) {
        peers.push_back(LoopbackSocket::Connect(owner.server.Port()));
        ASSERT_TRUE(peers.back().Write(stream.left(13)));
        ASSERT_TRUE(peers.back().Write(stream.mid(13)));
    }
    const QStringList frames = Expected({"accept", "frame 1", "frame 2", "frame 3", "frame 4", "frame 5"});
    ASSERT_TRUE(WaitUntil([&] {
        return owner.log.size() == peerCount && std::all_of(owner.log.begin(), owner.log.end(), [&](const auto& entry) {
                   return entry.second == frames;
               });
    }));
    // All echoes first: the main thread reads blocking here, and a close handed over meanwhile would hold
    // a worker that the writes may need.
    for (LoopbackSocket& peer : peers)
        EXPECT_EQ(peer.Read(stream.size()), stream); // echoed from the window thread
    for (LoopbackSocket& peer : peers)
        peer.Close();
    ASSERT_TRUE(WaitUntil([&] {
        return std::all_of(
            owner.log.begin(), owner.log.end(), [](const auto& entry) { return entry.second.last() == "close"; });
    }));
    for (const auto& [id, entries] : owner.log)
        EXPECT_EQ(entries, frames + Expected({"close"})) << id;
    EXPECT_FALSE(owner.offWindowThread);
}

TEST(WindowThreadHandOverTest, TheWindowThreadHangsUpWhileTheWorkerWaitsForIt)
{
    WindowSeatServer owner;
    ASSERT_TRUE(owner.server.Start("127.0.0.1", 0));
    LoopbackSocket peer = LoopbackSocket::Connect(owner.server.Port());
    ASSERT_TRUE(peer.Write(Frame(1, "first") + Frame(CommandHangUp, "bye") + Frame(2, "never read")));

    ASSERT_TRUE(
        WaitUntil([&] { return owner.log.size() == 1 && owner.log.begin()->second.last().startsWith("close"); }));
    EXPECT_EQ(owner.log.begin()->second, Expected({"accept", "frame 1", "frame 99", "close"}));
    EXPECT_TRUE(peer.WaitForEnd()); // the echo of frame 1 may or may not have left before the hang-up
}

TEST(WindowThreadHandOverTest, StopOnTheWindowThreadFinishesTheHandOversThatWaitForIt)
{
    WindowSeatServer owner;
    ASSERT_TRUE(owner.server.Start("127.0.0.1", 0));
    std::vector<LoopbackSocket> peers;
    for (int i = 0; i < 3; ++i)
        peers.push_back(LoopbackSocket::Connect(owner.server.Port()));
    ASSERT_TRUE(WaitUntil([&] { return owner.log.size() == 3; }));

    // The window thread is busy (it runs no event loop) when the frames come: the workers block in the
    // hand-over, and the window thread stops the server right then.
    for (LoopbackSocket& peer : peers)
        ASSERT_TRUE(peer.Write(Frame(1, "x")));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (owner.workersWaiting == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(owner.workersWaiting, 0);

    owner.server.Stop();
    EXPECT_EQ(owner.workersWaiting, 0);
    for (const auto& [id, entries] : owner.log) {
        EXPECT_EQ(entries.first(), "accept") << id;
        EXPECT_EQ(entries.last(), "close") << id;
        EXPECT_EQ(entries.count("close"), 1) << id;
    }
    for (LoopbackSocket& peer : peers)
        EXPECT_TRUE(peer.WaitForEnd());
}

TEST(WindowThreadHandOverTest, TheSeatReconnectsFromTheWindowThreadInsideItsClose)
{
    WindowSeatServer counter;
    ASSERT_TRUE(counter.server.Start("127.0.0.1", 0));
    WindowSeat seat(counter.server.Port(), 3);
    ASSERT_TRUE(seat.client.Start("127.0.0.1", counter.server.Port()));

    // Each visit: the greeting makes the counter hang up, and the seat's close starts the next visit.
    ASSERT_TRUE(WaitUntil([&] { return seat.closes == 3 && counter.log.size() == 3; }));
    EXPECT_EQ(seat.connects, 3);
    EXPECT_EQ(seat.restartsRefused, 0);
    ASSERT_TRUE(WaitUntil([&] {
        return std::all_of(
            counter.log.begin(), counter.log.end(), [](const auto& entry) { return entry.second.size() == 3; });
    }));
    for (const auto& [id, entries] : counter.log)
        EXPECT_EQ(entries, Expected({"accept", "frame 99", "close"})) << id;
}
