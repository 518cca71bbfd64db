/*
 * Exercises AsioPullServer, a TCP server that reports each connection, its count of received bytes
 * and its close to a PullServerListener, and leaves the owner to pull the bytes with Fetch or
 * Peek. Recorder is that listener. The server calls it from worker threads, and it either fetches
 * everything, fetches nothing or cuts length-prefixed frames. It stores what it saw in
 * mutex-guarded maps, which the test thread reads while waiting on conditions. Loopback peers
 * write and read on the other side, and ConnectPeer or ConnectPeerFrom ties each peer to its
 * server id through its local port and address.
 */
#include "platform/net/AsioPullServer.h"
#include "platform/net/ConnectionState.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QtEndian>

#include "tests/support/LoopbackSocket.h"

namespace {

// One cut message: the command from its header and the body that followed; defaulted equality lets
// whole lists of frames be compared in EXPECT_EQ.
struct ReceivedFrame
{
    qint32 command;
    QByteArray body;
    bool operator==(const ReceivedFrame&) const = default;
};

// An owner's receive state kept as the connection's extra value, cutting [command][length][body].
struct Cutter
{
    // True while the next bytes to take are an 8-byte header, false while they are a body.
    bool header = true;
    // Bytes the next step takes: 8 for a header, otherwise the body length the header gave, which
    // may be 0.
    qint32 needed = 8;
    // Command of the header just read, kept until its body has been cut.
    qint32 command = 0;
};

// Records what the server reports, from its worker threads.
class Recorder final : public PullServerListener
{
public:
    // Chooses what OnReceive does with the bytes the server reports.
    enum class Mode {
        TakeAll,   // fetch every byte at once, as a consumer of the whole stream
        Leave,     // fetch nothing: the test pulls
        CutFrames, // cut frames with the receive state kept in the connection's extra value
    };

    // The server is built with this Recorder as its listener, so callbacks can arrive as soon as
    // Start succeeds.
    explicit Recorder(Mode mode = Mode::TakeAll, PullServerLimits limits = {}) : m_mode(mode), server(*this, 4, limits)
    {
    }
    // Stop runs in the body while every record map is still alive, so the OnClose calls it brings
    // about can still write into them; the tests show Stop returns only after those calls.
    ~Recorder() override { server.Stop(); }

    void OnAccept(ConnectionId id) override
    {
        // Server calls here and in the other callbacks are made before m_mutex is taken, so the
        // lock only ever guards the records.
        const std::optional<PeerAddress> address = server.RemoteAddress(id);
        // Cut asserts that this state exists, so CutFrames installs it here, on accept.
        if (m_mode == Mode::CutFrames)
            server.SetExtra(id, std::make_shared<Cutter>());
        std::lock_guard lock(m_mutex);
        m_accepted.push_back(id);
        // A port is recorded only when the address could be read; IdOfPort throws
        // std::out_of_range for a port never recorded.
        if (address)
            m_idOfPort[address->port] = id;
    }

    void OnReceive(ConnectionId id, qsizetype available) override
    {
        {
            std::lock_guard lock(m_mutex);
            // available is every byte received and not yet fetched, not just the new ones, as the
            // Leave test checks with 3 and then 5.
            m_lastAvailable[id] = available;
            // The call count lets a test wait until the server has reported a particular write.
            ++m_receiveCalls[id];
        }
        if (m_mode == Mode::TakeAll) {
            // A failed fetch still appends the zero-filled buffer, but m_fetchFailed records it so
            // tests can fail on it.
            QByteArray bytes(available, '\0');
            const bool fetched = server.Fetch(id, bytes.data(), available);
            std::lock_guard lock(m_mutex);
            m_fetchFailed |= !fetched;
            m_received[id].append(bytes);
        } else if (m_mode == Mode::CutFrames) {
            Cut(id, available);
        }
    }

    // While a close is reported, the tests expect the address still to be readable, the send to be
    // refused and the extra value still to be readable.
    void OnClose(ConnectionId id) override
    {
        const std::optional<PeerAddress> address = server.RemoteAddress(id);
        const bool sendTaken = server.Send(id, "late");
        const std::shared_ptr<void> extra = server.Extra(id);
        std::lock_guard lock(m_mutex);
        ++m_closes[id];
        m_addressAtClose[id] = address;
        m_sendTakenAtClose |= sendTaken;
        // Kept only as a weak_ptr so the record does not keep the extra alive; a test checks that
        // it expires once the server lets go.
        if (extra)
            m_extraAtClose[id] = extra;
    }

    // Each accessor copies under the lock, so the test thread never reads a map a worker is
    // changing; an unknown id yields 0 closes, no bytes, no frames or no address.
    std::vector<ConnectionId> Accepted() const { return Locked(m_accepted); }
    ConnectionId IdOfPort(quint16 port) const { return Locked(m_idOfPort).at(port); }
    int Closes(ConnectionId id) const { return Value(m_closes, id); }
    int ReceiveCalls(ConnectionId id) const { return Value(m_receiveCalls, id); }
    qsizetype LastAvailable(ConnectionId id) const { return Value(m_lastAvailable, id); }
    QByteArray Received(ConnectionId id) const { return Value(m_received, id); }
    // For polling: a copy of the bytes would make every later append copy them all again.
    qsizetype ReceivedSize(ConnectionId id) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_received.find(id);
        return found == m_received.end() ? 0 : found->second.size();
    }
    std::vector<ReceivedFrame> Frames(ConnectionId id) const { return Value(m_frames, id); }
    std::optional<PeerAddress> AddressAtClose(ConnectionId id) const { return Value(m_addressAtClose, id); }
    std::weak_ptr<void> ExtraAtClose(ConnectionId id) const { return Value(m_extraAtClose, id); }
    bool FetchFailed() const { return Locked(m_fetchFailed); }
    bool SendTakenAtClose() const { return Locked(m_sendTakenAtClose); }

    // The owner's loop: take exactly what the next step needs while enough is buffered.
    void Cut(ConnectionId id, qsizetype available)
    {
        // static_pointer_cast does no check, so this relies on OnAccept having stored a Cutter.
        const auto cutter = std::static_pointer_cast<Cutter>(server.Extra(id));
        ASSERT_NE(cutter, nullptr);
        // Example: 13 bytes of the frame 7 / "PC-01" arrive at once. The header takes 8, giving
        // command 7 and needed 5 with 5 left. The body then takes 5, the frame is recorded, needed
        // returns to 8 and 0 are left, which ends the loop. Bytes short of a step stay in the
        // server for the next OnReceive.
        while (available >= cutter->needed) {
            QByteArray bytes(cutter->needed, '\0');
            // A failed fetch leaves the state unchanged, so the same step is tried again on the
            // next report.
            if (!server.Fetch(id, bytes.data(), cutter->needed))
                break;
            available -= cutter->needed;
            if (cutter->header) {
                cutter->command = qFromLittleEndian<qint32>(bytes.constData());
                // An empty body sets needed to 0: the loop then runs once more and fetches zero
                // bytes, which a live connection accepts, so the empty frame is recorded without
                // further input.
                cutter->needed = qFromLittleEndian<qint32>(bytes.constData() + 4);
            } else {
                std::lock_guard lock(m_mutex);
                m_frames[id].push_back({cutter->command, bytes});
                cutter->needed = 8;
            }
            cutter->header = !cutter->header;
        }
    }

private:
    // Returns a copy taken under the lock.
    template <typename T> T Locked(const T& member) const
    {
        std::lock_guard lock(m_mutex);
        return member;
    }
    // Copies the value for id under the lock, or a default-constructed one when id has no entry.
    template <typename Map> typename Map::mapped_type Value(const Map& map, ConnectionId id) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = map.find(id);
        return found == map.end() ? typename Map::mapped_type() : found->second;
    }

    const Mode m_mode;
    mutable std::mutex m_mutex;
    std::vector<ConnectionId> m_accepted;
    // Keyed by the peer's own local port, which the server sees as the remote port, to find a
    // peer's id from its socket.
    std::map<quint16, ConnectionId> m_idOfPort;
    // Counted rather than flagged, so tests can check that each close is reported exactly once.
    std::map<ConnectionId, int> m_closes;
    std::map<ConnectionId, int> m_receiveCalls;
    std::map<ConnectionId, qsizetype> m_lastAvailable;
    std::map<ConnectionId, QByteArray> m_received;
    std::map<ConnectionId, std::vector<ReceivedFrame>> m_frames;
    std::map<ConnectionId, std::optional<PeerAddress>> m_addressAtClose;
    std::map<ConnectionId, std::weak_ptr<void>> m_extraAtClose;
    // Set once any fetch in TakeAll mode fails; never cleared.
    bool m_fetchFailed = false;
    bool m_sendTakenAtClose = false;

public:
    AsioPullServer server; // last: it stops before the records go
};

// Connects a peer and returns it with the id the server gave it.
std::pair<LoopbackSocket, ConnectionId> ConnectPeer(const Recorder& recorder)
{
    LoopbackSocket peer = LoopbackSocket::Connect(recorder.server.Port());
    EXPECT_TRUE(peer.IsValid());
    // The peer's local port is what the server reports as the remote port, so it picks this peer
    // out among the accepted ids.
    const quint16 port = peer.LocalPort();
    // 0 means not found yet; the tests require the ids the server gives to be nonzero.
    ConnectionId id = 0;
    EXPECT_TRUE(WaitUntil([&] {
        const auto accepted = recorder.Accepted();
        // Every accepted id is checked on each poll, since other peers may have been accepted too;
        // a closed id yields no address and is skipped.
        for (ConnectionId candidate : accepted) {
            const auto address = recorder.server.RemoteAddress(candidate);
            if (address && address->port == port)
                id = candidate;
        }
        return id != 0;
    }));
    return {std::move(peer), id};
}

// Byte i is (seed*131 + i*7) & 0xFF; for seed 3 it begins 137, 144, 151. Different seeds give
// different streams, so bytes crossed between clients would show.
QByteArray Pattern(int seed, qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((seed * 131 + i * 7) & 0xFF);
    return bytes;
}

} // namespace

TEST(AsioPullServerTest, StartFailsWhenThePortIsTakenTheAddressIsBadOrItRunsAlready)
{
    Recorder first;
    // Port 0 lets the system choose, and Port then reports the port actually bound.
    ASSERT_TRUE(first.server.Start("127.0.0.1", 0));
    const quint16 port = first.server.Port();
    ASSERT_NE(port, 0);
    // A second Start on a running server fails and leaves its port unchanged.
    EXPECT_FALSE(first.server.Start("127.0.0.1", 0));
    EXPECT_EQ(first.server.Port(), port);

    Recorder second;
    // first holds the port, so binding it again fails and Port stays 0.
    EXPECT_FALSE(second.server.Start("127.0.0.1", port));
    EXPECT_EQ(second.server.Port(), 0);
    // Only a numeric IPv4 address is accepted: an empty string, too many parts, a host name and an
    // out-of-range part all fail.
    for (const char* bad : {"", "127.0.0.1.5", "localhost", "300.1.1.1"}) {
        EXPECT_FALSE(second.server.Start(bad, 0)) << bad;
    }

    // After Stop the port is free again and Port reads 0, so second can bind it.
    first.server.Stop();
    EXPECT_EQ(first.server.Port(), 0);
    EXPECT_TRUE(second.server.Start("127.0.0.1", port));
}

TEST(AsioPullServerTest, AcceptsReceivesAnswersAndClosesOnceWhenThePeerLeaves)
{
    Recorder recorder;
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [peer, id] = ConnectPeer(recorder);
    ASSERT_NE(id, 0u);
    const std::optional<PeerAddress> address = recorder.server.RemoteAddress(id);
    ASSERT_TRUE(address);
    EXPECT_EQ(address->ip, "127.0.0.1");
    EXPECT_EQ(address->port, peer.LocalPort());

    ASSERT_TRUE(peer.Write("hello"));
    // Waits until all five bytes have been fetched by the TakeAll recorder.
    EXPECT_TRUE(WaitUntil([&] { return recorder.Received(id) == "hello"; }));
    EXPECT_TRUE(recorder.server.Send(id, "world"));
    EXPECT_TRUE(recorder.server.SendParts(id, {"head", "body"}));
    // An empty send still succeeds.
    EXPECT_TRUE(recorder.server.Send(id, ""));
    // 13 bytes: five of "world" and eight of "head" and "body"; the empty send adds none.
    EXPECT_EQ(peer.Read(13), "worldheadbody");

    peer.Close();
    // RemoteAddress returning nothing is the sign that the connection is gone.
    ASSERT_TRUE(WaitUntil([&] { return !recorder.server.RemoteAddress(id); }));
    EXPECT_EQ(recorder.Closes(id), 1);
    ASSERT_TRUE(recorder.AddressAtClose(id));
    EXPECT_EQ(recorder.AddressAtClose(id)->port, address->port);
    // The send made from inside OnClose was refused.
    EXPECT_FALSE(recorder.SendTakenAtClose());

    char byte = 0;
    EXPECT_FALSE(recorder.server.Send(id, "x"));
    EXPECT_FALSE(recorder.server.SendParts(id, {"x"}));
    // For a dead id even zero-byte fetch and peek fail, unlike on a live one.
    EXPECT_FALSE(recorder.server.Fetch(id, &byte, 0));
    EXPECT_FALSE(recorder.server.Peek(id, &byte, 0));
    EXPECT_FALSE(recorder.server.Disconnect(id));
    EXPECT_FALSE(recorder.server.SetExtra(id, std::make_shared<int>(1)));
    EXPECT_EQ(recorder.server.Extra(id), nullptr);
    // An id never given is refused the same way.
    EXPECT_FALSE(recorder.server.Send(id + 1000, "x"));
    EXPECT_FALSE(recorder.FetchFailed());

    // Stop does not report a second close for a connection already gone.
    recorder.server.Stop();
    EXPECT_EQ(recorder.Closes(id), 1);
}

TEST(AsioPullServerTest, AvailableCountsEveryByteNotFetchedAndFetchTakesExactlyWhatIsAsked)
{
    // Leave mode fetches nothing, so everything received stays in the server.
    Recorder recorder(Recorder::Mode::Leave);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [peer, id] = ConnectPeer(recorder);

    ASSERT_TRUE(peer.Write("abc"));
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable(id) == 3; }));
    ASSERT_TRUE(peer.Write("de"));
    // available is cumulative: 5 after writes of 3 and 2.
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable(id) == 5; }));

    char bytes[8] = {};
    // Asking for more than is held, or for a negative count, fails and takes nothing.
    EXPECT_FALSE(recorder.server.Fetch(id, bytes, 6));
    EXPECT_FALSE(recorder.server.Fetch(id, bytes, -1));
    // Peek copies without consuming, so the Fetch after it still starts at 'a'.
    ASSERT_TRUE(recorder.server.Peek(id, bytes, 5));
    EXPECT_EQ(QByteArray(bytes, 5), "abcde");
    ASSERT_TRUE(recorder.server.Fetch(id, bytes, 2));
    EXPECT_EQ(QByteArray(bytes, 2), "ab");
    EXPECT_TRUE(recorder.server.Fetch(id, bytes, 0));

    ASSERT_TRUE(peer.Write("f"));
    // 5 held, 2 fetched and 1 new make 4.
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable(id) == 4; }));
    ASSERT_TRUE(recorder.server.Fetch(id, bytes, 4));
    EXPECT_EQ(QByteArray(bytes, 4), "cdef");
    // Nothing is left, so even one byte fails.
    EXPECT_FALSE(recorder.server.Fetch(id, bytes, 1));
}

TEST(AsioPullServerTest, FramesSplitAtAnyByteAreCutOnceAndWhole)
{
    Recorder recorder(Recorder::Mode::CutFrames);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [peer, id] = ConnectPeer(recorder);

    // Includes an empty body and a 300-byte body longer than any piece.
    const std::vector<ReceivedFrame> frames = {
        {7, "PC-01"}, {0, ""}, {111, QByteArray(4, '\1')}, {3, Pattern(3, 300)}, {5, "end"}};
    // The test passes only if Frame lays each frame out as the 8-byte header of command and length
    // that Cut reads back; the whole stream is 352 bytes.
    QByteArray stream;
    for (const ReceivedFrame& frame : frames)
        stream += Frame(frame.command, frame.body);

    // Pieces of 1, 2, 3, 5, 7 and 11 bytes, each seen by the server before the next is written, so that
    // headers and bodies break at every kind of place.
    const int sizes[] = {1, 2, 3, 5, 7, 11};
    qsizetype at = 0;
    for (int i = 0; at < stream.size(); ++i) {
        const qsizetype size = std::min<qsizetype>(sizes[i % 6], stream.size() - at);
        // ReceiveCalls is read before the write, so the report for this piece cannot be missed.
        const int before = recorder.ReceiveCalls(id);
        ASSERT_TRUE(peer.Write(QByteArrayView(stream).sliced(at, size)));
        ASSERT_TRUE(WaitUntil([&] { return recorder.ReceiveCalls(id) > before; }));
        at += size;
    }
    EXPECT_EQ(recorder.Frames(id), frames);

    // Several frames in one write come out in order.
    ASSERT_TRUE(peer.Write(stream));
    // The second pass must yield exactly twice the frames, which needs Cut to have been back at a
    // header when the first pass ended.
    EXPECT_TRUE(WaitUntil([&] { return recorder.Frames(id).size() == 2 * frames.size(); }));
    std::vector<ReceivedFrame> twice = frames;
    twice.insert(twice.end(), frames.begin(), frames.end());
    EXPECT_EQ(recorder.Frames(id), twice);

    // The receive state lives as long as the connection and is released after its close.
    peer.Close();
    ASSERT_TRUE(WaitUntil([&] { return recorder.Closes(id) == 1; }));
    // The Recorder holds only a weak_ptr and Cut's own reference has ended, so expiry shows the
    // server released the Cutter.
    EXPECT_TRUE(WaitUntil([&] { return recorder.ExtraAtClose(id).expired(); }));
}

TEST(AsioPullServerTest, ManyClientsKeepTheirOwnStreamsAndIds)
{
    Recorder recorder;
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    constexpr int clientCount = 40;
    constexpr qsizetype size = 20000;
    std::vector<LoopbackSocket> peers;
    // All 40 peers connect before any writes, so ids are given while every connection is open at
    // once.
    for (int i = 0; i < clientCount; ++i) {
        peers.push_back(LoopbackSocket::Connect(recorder.server.Port()));
        ASSERT_TRUE(peers.back().IsValid());
    }
    ASSERT_TRUE(WaitUntil([&] { return recorder.Accepted().size() == clientCount; }));
    const std::vector<ConnectionId> ids = recorder.Accepted();
    // Forty distinct ids: no two live connections share one.
    EXPECT_EQ(std::set<ConnectionId>(ids.begin(), ids.end()).size(), size_t(clientCount));

    std::vector<std::thread> writers;
    for (int i = 0; i < clientCount; ++i) {
        // Each thread writes its peer's 20000 bytes in four writes of 5000, so data from all peers
        // reaches the server interleaved; the received bytes are checked, not Write's result.
        writers.emplace_back([&peers, i] {
            const QByteArray bytes = Pattern(i, size);
            for (qsizetype at = 0; at < size; at += 5000)
                peers[i].Write(QByteArrayView(bytes).sliced(at, 5000));
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    ASSERT_TRUE(WaitUntil([&] {
        for (int i = 0; i < clientCount; ++i) {
            // ReceivedSize avoids copying the growing buffers on each poll; ids are looked up by
            // port because accept order need not follow connect order.
            if (recorder.ReceivedSize(recorder.IdOfPort(peers[i].LocalPort())) < size)
                return false;
        }
        return true;
    }));
    for (int i = 0; i < clientCount; ++i) {
        const ConnectionId id = recorder.IdOfPort(peers[i].LocalPort());
        EXPECT_EQ(recorder.Received(id), Pattern(i, size)) << i;
        EXPECT_TRUE(recorder.server.Send(id, "reply " + QByteArray::number(i)));
    }
    for (int i = 0; i < clientCount; ++i) {
        const QByteArray expected = "reply " + QByteArray::number(i);
        EXPECT_EQ(peers[i].Read(expected.size()), expected);
        peers[i].Close();
    }
    EXPECT_TRUE(WaitUntil([&] {
        for (ConnectionId id : ids) {
            if (recorder.Closes(id) != 1)
                return false;
        }
        return true;
    }));
}

TEST(AsioPullServerTest, LargeSendsReturnAtOnceAndArriveWholeAndInOrder)
{
    Recorder recorder;
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [peer, id] = ConnectPeer(recorder);

    // The peer reads nothing until everything is sent: far more than the socket buffers hold, so a send
    // that waited for the wire would never return.
    QByteArray expected;
    // Even i send 1 MiB of pattern and odd i a short text, about 20 MiB in all, while the peer
    // reads nothing.
    for (int i = 0; i < 40; ++i) {
        const QByteArray bytes = i % 2 == 0 ? Pattern(i, 1 << 20) : "message " + QByteArray::number(i);
        // i % 4 == 1 only picks odd i, so SendParts splits a short text after three bytes, e.g.
        // "mes" and "sage 1".
        if (i % 4 == 1)
            ASSERT_TRUE(recorder.server.SendParts(id, {bytes.left(3), bytes.mid(3)}));
        else
            ASSERT_TRUE(recorder.server.Send(id, bytes));
        expected += bytes;
    }
    EXPECT_EQ(peer.Read(expected.size()), expected);

    const QByteArray upload = Pattern(99, 8 << 20);
    // The 8 MiB upload is written from its own thread while this thread polls, since the write can
    // only finish as the server fetches.
    std::thread writer([&peer, &upload] { peer.Write(upload); });
    EXPECT_TRUE(WaitUntil([&] { return recorder.ReceivedSize(id) >= upload.size(); }));
    writer.join();
    EXPECT_EQ(recorder.Received(id), upload);
    EXPECT_FALSE(recorder.FetchFailed());
}

TEST(AsioPullServerTest, APeerThatStopsReadingIsClosedWhenItsQueueIsFull)
{
    Recorder recorder;
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [peer, id] = ConnectPeer(recorder);
    auto [other, otherId] = ConnectPeer(recorder);

    // The peer never reads: sends pile up until the bound refuses one and the connection is closed.
    const QByteArray chunk = Pattern(7, 1 << 20);
    bool refused = false;
    // Sends at most twice the per-connection bound in 1 MiB chunks and stops at the first refusal,
    // so the loop ends even if nothing is refused.
    for (int i = 0; i < 2 * ConnectionState::kMaxQueuedBytes / chunk.size() && !refused; ++i)
        refused = !recorder.server.Send(id, chunk);
    EXPECT_TRUE(refused);
    // The refusal also ends the connection, and its close is reported once.
    EXPECT_TRUE(WaitUntil([&] { return recorder.Closes(id) == 1; }));

    // Others go on.
    EXPECT_TRUE(recorder.server.Send(otherId, "fine"));
    EXPECT_EQ(other.Read(4), "fine");
}

TEST(AsioPullServerTest, DisconnectEndsTheConnectionOnceAndKillsItsId)
{
    Recorder recorder;
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [peer, id] = ConnectPeer(recorder);
    auto [other, otherId] = ConnectPeer(recorder);

    // Only the first Disconnect succeeds, and the id is refused for sends right after it returns.
    EXPECT_TRUE(recorder.server.Disconnect(id));
    EXPECT_FALSE(recorder.server.Disconnect(id));
    EXPECT_FALSE(recorder.server.Send(id, "x"));
    // The peer sees its stream end.
    EXPECT_TRUE(peer.WaitForEnd());
    ASSERT_TRUE(WaitUntil([&] { return !recorder.server.RemoteAddress(id); }));
    EXPECT_EQ(recorder.Closes(id), 1);

    // The other connection goes on.
    EXPECT_TRUE(recorder.server.Send(otherId, "still here"));
    EXPECT_EQ(other.Read(10), "still here");
    EXPECT_EQ(recorder.Closes(otherId), 0);
}

TEST(AsioPullServerTest, IdsAreNeverGivenTwiceAlsoAcrossStopAndStart)
{
    Recorder recorder;
    std::vector<ConnectionId> ids;
    // The same server object runs two rounds, so ids are compared across a Stop and a fresh Start.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
        for (int i = 0; i < 8; ++i) {
            auto [peer, id] = ConnectPeer(recorder);
            ASSERT_NE(id, 0u);
            if (!ids.empty()) {
                // Each id is larger than the one before, not merely unused.
                EXPECT_GT(id, ids.back());
            }
            ids.push_back(id);
            peer.Close();
            // Each connection's close is awaited before the next connect, so the round's peers are
            // gone before Stop.
            ASSERT_TRUE(WaitUntil([&, id = id] { return recorder.Closes(id) == 1; }));
        }
        recorder.server.Stop();
    }
    EXPECT_EQ(std::set<ConnectionId>(ids.begin(), ids.end()).size(), ids.size());
}

TEST(AsioPullServerTest, StopEndsEveryConnectionBeforeItReturns)
{
    Recorder recorder;
    recorder.server.Stop(); // not started: nothing to do
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    std::vector<LoopbackSocket> peers;
    std::vector<ConnectionId> ids;
    for (int i = 0; i < 5; ++i) {
        auto [peer, id] = ConnectPeer(recorder);
        peers.push_back(std::move(peer));
        ids.push_back(id);
    }
    // 4 MiB queued to a peer that reads nothing when Stop comes.
    ASSERT_TRUE(recorder.server.Send(ids[0], Pattern(0, 4 << 20))); // still queued when Stop comes

    // Checked right after Stop returns with no waiting: every close has been reported once and
    // every id is gone.
    recorder.server.Stop();
    for (ConnectionId id : ids) {
        EXPECT_EQ(recorder.Closes(id), 1);
        EXPECT_FALSE(recorder.server.RemoteAddress(id));
    }
    for (LoopbackSocket& peer : peers)
        EXPECT_TRUE(peer.WaitForEnd());
    // A second Stop finds nothing left to end.
    recorder.server.Stop();

    // A server destroyed with live connections ends them as Stop does.
    LoopbackSocket survivor;
    {
        Recorder scoped;
        ASSERT_TRUE(scoped.server.Start("127.0.0.1", 0));
        // Only the peer is kept; the Recorder's destructor stops the server at the end of the
        // block.
        survivor = ConnectPeer(scoped).first;
    }
    EXPECT_TRUE(survivor.WaitForEnd());
}

TEST(AsioPullServerTest, AConnectionNotMarkedActiveWithinTheIdleTimeIsClosed)
{
    using namespace std::chrono_literals;
    // The idle time is long beside the steps that mark and dribble, so that a late wake-up on a busy machine
    // does not leave the marked connection unmarked for that long.
    constexpr auto Idle = 1s;
    PullServerLimits limits;
    limits.idleTimeout = Idle;
    // Leave mode never fetches the dribbled bytes, so only MarkActive can count as activity.
    Recorder recorder(Recorder::Mode::Leave, limits);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [silent, silentId] = ConnectPeer(recorder);
    auto [dribbling, dribblingId] = ConnectPeer(recorder);
    auto [marked, markedId] = ConnectPeer(recorder);

    // Bytes alone keep nothing open: only the owner's mark of a whole message does. Kept up until the other
    // two have gone and the marked one has lived well past its idle time.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] { return std::chrono::steady_clock::now() - start; };
    // Runs until both unmarked connections have closed and at least twice the idle time has
    // passed, giving up after 30 s; each round writes one byte to dribbling, marks marked and then
    // runs events for 50 ms.
    while ((recorder.Closes(silentId) == 0 || recorder.Closes(dribblingId) == 0 || elapsed() < 2 * Idle) &&
           elapsed() < 30s) {
        dribbling.Write("x");
        recorder.server.MarkActive(markedId);
        RunEventsFor(50ms);
    }
    EXPECT_EQ(recorder.Closes(silentId), 1);
    EXPECT_EQ(recorder.Closes(dribblingId), 1);
    EXPECT_TRUE(silent.WaitForEnd());
    // The marked connection outlived two idle periods, so the marks alone kept it open.
    EXPECT_EQ(recorder.Closes(markedId), 0);
    EXPECT_TRUE(recorder.server.Send(markedId, "alive"));
    EXPECT_EQ(marked.Read(5), "alive");
}

// Connects a peer from 127.0.0.`lastByte` and returns it with the id the server gave it.
std::pair<LoopbackSocket, ConnectionId> ConnectPeerFrom(const Recorder& recorder, int lastByte)
{
    LoopbackSocket peer = LoopbackSocket::ConnectFrom(recorder.server.Port(), lastByte);
    EXPECT_TRUE(peer.IsValid());
    const quint16 port = peer.LocalPort();
    ConnectionId id = 0;
    EXPECT_TRUE(WaitUntil([&] {
        for (ConnectionId candidate : recorder.Accepted()) {
            const auto address = recorder.server.RemoteAddress(candidate);
            // The address is matched along with the port, since peers from different addresses can
            // share a local port number.
            if (address && address->port == port && address->ip == QStringLiteral("127.0.0.%1").arg(lastByte))
                id = candidate;
        }
        return id != 0;
    }));
    return {std::move(peer), id};
}

TEST(AsioPullServerTest, OneAddressKeepsItsNewestConnectionsAndAnotherAddressAlwaysGetsIn)
{
    PullServerLimits limits;
    limits.maxConnections = 4;
    limits.maxPerAddress = 3;
    Recorder recorder(Recorder::Mode::TakeAll, limits);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));

    // One address opens five: each one beyond three closes that address's oldest.
    std::vector<std::pair<LoopbackSocket, ConnectionId>> busy;
    // With a per-address cap of 3, the fourth connection closes busy[0] and the fifth closes
    // busy[1], leaving busy[2], busy[3] and busy[4].
    for (int i = 0; i < 5; ++i)
        busy.push_back(ConnectPeerFrom(recorder, 2));
    for (int i = 0; i < 5; ++i) {
        if (i < 2) {
            EXPECT_TRUE(busy[std::size_t(i)].first.WaitForEnd()) << i;
            EXPECT_TRUE(WaitUntil([&] { return recorder.Closes(busy[std::size_t(i)].second) == 1; })) << i;
        } else {
            EXPECT_TRUE(recorder.server.Send(busy[std::size_t(i)].second, "ok")) << i;
            EXPECT_EQ(busy[std::size_t(i)].first.Read(2), "ok") << i;
        }
    }

    // The cap of four is reached by a second address; a third address still gets in, and it is the address
    // holding the most (the first) that loses its oldest, not the one with a single connection.
    auto [second, secondId] = ConnectPeerFrom(recorder, 3);
    // second brought the total to 4, the cap; third makes 5, and address .2, holding 3, gives up
    // its oldest, busy[2].
    auto [third, thirdId] = ConnectPeerFrom(recorder, 4);
    EXPECT_TRUE(busy[2].first.WaitForEnd());
    for (const auto& [id, peer] : {std::pair{secondId, &second}, std::pair{thirdId, &third}}) {
        EXPECT_TRUE(recorder.server.Send(id, "in"));
        EXPECT_EQ(peer->Read(2), "in");
    }
    EXPECT_TRUE(recorder.server.Send(busy[4].second, "ok"));
    EXPECT_EQ(busy[4].first.Read(2), "ok");
}

TEST(AsioPullServerTest, TooManyBytesQueuedForAllClosesThePeerFurthestBehindFirst)
{
    PullServerLimits limits;
    // 40 MiB queued over all connections.
    limits.maxQueuedBytes = 40 << 20;
    Recorder recorder(Recorder::Mode::TakeAll, limits);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto [furthest, furthestId] = ConnectPeer(recorder);
    auto [behind, behindId] = ConnectPeer(recorder);
    auto [reader, readerId] = ConnectPeer(recorder);

    // Neither of the first two reads; each stays below the bound of one connection.
    const QByteArray chunk = Pattern(3, 1 << 20);
    // 28 MiB queued to furthest, every send accepted.
    for (int i = 0; i < 28; ++i)
        ASSERT_TRUE(recorder.server.Send(furthestId, chunk)) << i;
    int sentBehind = 0;
    // Chunks go to behind until furthest, which queues the most, is closed; the loop watches for
    // that close instead of sending a fixed amount, and stops after 30 chunks at most.
    while (recorder.Closes(furthestId) == 0 && sentBehind < 30) {
        ASSERT_TRUE(recorder.server.Send(behindId, chunk)) << sentBehind;
        ++sentBehind;
        RunEventsFor(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(WaitUntil([&] { return recorder.Closes(furthestId) == 1; }));
    EXPECT_TRUE(furthest.WaitForEnd());
    // behind, with less queued, and reader, with nothing, both stay.
    EXPECT_EQ(recorder.Closes(behindId), 0);
    EXPECT_EQ(recorder.Closes(readerId), 0);
    EXPECT_TRUE(recorder.server.Send(readerId, "fine"));
    EXPECT_EQ(reader.Read(4), "fine");
}

TEST(AsioPullServerTest, DeferredBytesComeBackWithoutNewOnesAndInOrder)
{
    // Takes one byte per turn and leaves the rest for later, as an owner sharing the workers fairly does.
    class OneByteATurn final : public PullServerListener
    {
    public:
        // Stops in the body so the callbacks end while taken and the mutex still exist.
        ~OneByteATurn() override { server.Stop(); }
        void OnAccept(ConnectionId) override {}
        void OnReceive(ConnectionId id, qsizetype available) override
        {
            char byte = 0;
            if (!server.Fetch(id, &byte, 1))
                return;
            {
                std::lock_guard lock(mutex);
                taken += byte;
                ++turns;
            }
            // Defer is called only while bytes remain after this one; the server is expected to
            // report the connection again without new input, so "abcdefgh" comes out one byte per
            // turn and in order.
            if (available > 1)
                server.Defer(id);
        }
        void OnClose(ConnectionId) override {}
        QByteArray Taken() const
        {
            std::lock_guard lock(mutex);
            return taken;
        }

        mutable std::mutex mutex;
        QByteArray taken;
        int turns = 0;
        // Built with only the listener, so the server's own default settings apply.
        AsioPullServer server{*this};
    } owner;
    ASSERT_TRUE(owner.server.Start("127.0.0.1", 0));
    LoopbackSocket peer = LoopbackSocket::Connect(owner.server.Port());
    ASSERT_TRUE(peer.Write("abcdefgh"));
    EXPECT_TRUE(WaitUntil([&] { return owner.Taken() == "abcdefgh"; })) << owner.Taken().toStdString();
    // The last byte of the first write was taken without a Defer, so these turns are started by
    // the new bytes.
    ASSERT_TRUE(peer.Write("ij"));
    EXPECT_TRUE(WaitUntil([&] { return owner.Taken() == "abcdefghij"; })) << owner.Taken().toStdString();
}

// Peers that send part of a message and stop: what they make the server hold is bounded, and the bound
// closes the connections holding the most, never one the owner knows.
TEST(AsioPullServerTest, UnfinishedBytesOverAllCloseThePeersHoldingTheMostButNoKnownOne)
{
    PullServerLimits limits;
    // 18 KiB of unfetched bytes over all connections.
    limits.maxReceivedBytes = 18 * 1024;
    Recorder recorder(Recorder::Mode::Leave, limits);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    // Writes and then waits until the server reports exactly that many bytes held, so each peer's
    // share is counted before the next step.
    const auto holding = [&recorder](std::pair<LoopbackSocket, ConnectionId>& peer, qsizetype bytes) {
        EXPECT_TRUE(peer.first.Write(QByteArray(bytes, 'x')));
        return WaitUntil([&] { return recorder.LastAvailable(peer.second) == bytes; });
    };
    auto known = ConnectPeerFrom(recorder, 2);
    // Marked known before it sends, so it is passed over when the bound picks whom to close.
    recorder.server.MarkKnown(known.second);
    ASSERT_TRUE(holding(known, 12 * 1024));
    auto small = ConnectPeerFrom(recorder, 3);
    ASSERT_TRUE(holding(small, 2 * 1024));

    // 20 KiB together: the known peer holds the most, yet the largest of the others goes, and that is enough.
    auto large = ConnectPeerFrom(recorder, 4);
    // 12 + 2 + 6 = 20 KiB, over 18: known is skipped, large at 6 KiB is the largest of the rest,
    // and closing it leaves 14 KiB, so small stays.
    ASSERT_TRUE(large.first.Write(QByteArray(6 * 1024, 'x')));
    EXPECT_TRUE(large.first.WaitForEnd());
    EXPECT_TRUE(WaitUntil([&] { return recorder.Closes(large.second) == 1; }));
    for (auto* peer : {&known, &small}) {
        EXPECT_EQ(recorder.Closes(peer->second), 0);
        EXPECT_TRUE(recorder.server.Send(peer->second, "ok"));
        EXPECT_EQ(peer->first.Read(2), "ok");
    }
    char byte = 0;
    // known's bytes are still held and can be fetched.
    EXPECT_TRUE(recorder.server.Fetch(known.second, &byte, 1));
}

TEST(AsioPullServerTest, UnfinishedBytesOfOneAddressCloseOnlyThatAddresssLargestUnknownHolder)
{
    PullServerLimits limits;
    // 10 KiB of unfetched bytes per address.
    limits.maxReceivedPerAddress = 10 * 1024;
    Recorder recorder(Recorder::Mode::Leave, limits);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto known = ConnectPeerFrom(recorder, 2);
    recorder.server.MarkKnown(known.second);
    // other shares address .2 with known.
    auto other = ConnectPeerFrom(recorder, 2);
    auto elsewhere = ConnectPeerFrom(recorder, 3);
    ASSERT_TRUE(known.first.Write(QByteArray(6 * 1024, 'x')));
    ASSERT_TRUE(elsewhere.first.Write(QByteArray(9 * 1024, 'x')));
    // elsewhere's 9 KiB is counted under .3 before other writes.
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable(elsewhere.second) == 9 * 1024; }));

    // 11 KiB on the first address: its unknown connection goes although it holds less than the known one.
    ASSERT_TRUE(other.first.Write(QByteArray(5 * 1024, 'x')));
    EXPECT_TRUE(other.first.WaitForEnd());
    EXPECT_TRUE(WaitUntil([&] { return recorder.Closes(other.second) == 1; }));
    // elsewhere holds more than other, but only against .3, which stays under its cap.
    for (auto* peer : {&known, &elsewhere}) {
        EXPECT_EQ(recorder.Closes(peer->second), 0);
        EXPECT_TRUE(recorder.server.Send(peer->second, "ok"));
        EXPECT_EQ(peer->first.Read(2), "ok");
    }
}

// When every place is taken, a new connection closes one that never sent a whole message, then the one idle
// the longest; a known one goes last, however old it is.
TEST(AsioPullServerTest, AFullTableClosesSilentConnectionsFirstThenTheIdlestAndKnownOnesLast)
{
    PullServerLimits limits;
    limits.maxConnections = 4;
    Recorder recorder(Recorder::Mode::Leave, limits);
    ASSERT_TRUE(recorder.server.Start("127.0.0.1", 0));
    auto known = ConnectPeerFrom(recorder, 2);
    // known is marked active and then known; idlest and busy are marked after it, and silent never
    // is.
    recorder.server.MarkActive(known.second);
    recorder.server.MarkKnown(known.second);
    auto idlest = ConnectPeerFrom(recorder, 3);
    auto busy = ConnectPeerFrom(recorder, 4);
    recorder.server.MarkActive(idlest.second);
    recorder.server.MarkActive(busy.second);
    auto silent = ConnectPeerFrom(recorder, 5);

    const auto closedAlone = [&](std::pair<LoopbackSocket, ConnectionId>& gone) {
        EXPECT_TRUE(gone.first.WaitForEnd());
        EXPECT_TRUE(WaitUntil([&] { return recorder.Closes(gone.second) == 1; }));
    };
    // The table holds 4, so first makes a fifth, and silent, the only one never marked, goes.
    auto first = ConnectPeerFrom(recorder, 6);
    closedAlone(silent);
    recorder.server.MarkActive(first.second);
    // All four left are marked; known is spared and idlest, marked longest ago, goes.
    auto second = ConnectPeerFrom(recorder, 7);
    closedAlone(idlest);
    // Marking in the order second, busy, first makes second, the newest connection, the one marked
    // longest ago.
    recorder.server.MarkActive(second.second);
    recorder.server.MarkActive(busy.second);
    recorder.server.MarkActive(first.second);
    // third closes second although it is the youngest connection, since idleness counts from the
    // last mark.
    auto third = ConnectPeerFrom(recorder, 8);
    closedAlone(second);
    for (auto* peer : {&known, &busy, &first, &third}) {
        EXPECT_EQ(recorder.Closes(peer->second), 0);
        EXPECT_TRUE(recorder.server.Send(peer->second, "ok"));
        EXPECT_EQ(peer->first.Read(2), "ok");
    }
}
