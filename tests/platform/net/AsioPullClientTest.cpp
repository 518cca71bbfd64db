/*
 * Tests AsioPullClient, a TCP client that reports connect, close and the count of buffered bytes
 * to a listener on its worker thread, and lets its owner pull bytes with Fetch and Peek.
 * ClientRecorder is that listener: it greets from OnConnect, can drain everything on each
 * OnReceive, tries a send from OnClose, and keeps counts under a mutex for the test thread to
 * read. Connect pairs a Start with the listener's accepted socket and the greeting. The tests
 * cover ordered sending, all-or-nothing pulls, refused and cut connections, Stop and restart, and
 * destruction while connected.
 */
#include "platform/net/AsioPullClient.h"

#include <mutex>

#include <gtest/gtest.h>

#include "tests/support/LoopbackSocket.h"

namespace {

// Records what the client reports, from its worker thread. Like the seat, it greets from OnConnect.
class ClientRecorder final : public PullClientListener
{
public:
    // With takeAll false, received bytes stay in the client's buffer, so a test can watch the
    // available count grow and pull the bytes itself.
    explicit ClientRecorder(bool takeAll = true) : m_takeAll(takeAll) {}
    // Stopping in the destructor body, before any member is destroyed, keeps callbacks away from
    // records that are being torn down.
    ~ClientRecorder() override { client.Stop(); }

    void OnConnect() override
    {
        // Sending must already work inside OnConnect; a failure is recorded for the test to check.
        const bool greeted = client.Send("hello");
        std::lock_guard lock(m_mutex);
        ++m_connects;
        m_greetingFailed |= !greeted;
    }

    // available is the whole buffered count, not only new bytes: with nothing fetched, writes of 3
    // and then 2 bytes report 3 and then 5.
    void OnReceive(qsizetype available) override
    {
        QByteArray bytes;
        if (m_takeAll) {
            bytes.resize(available);
            // After a failed fetch, nothing is recorded as received.
            if (!client.Fetch(bytes.data(), available))
                bytes.clear();
        }
        std::lock_guard lock(m_mutex);
        m_lastAvailable = available;
        m_received += bytes;
    }

    void OnClose() override
    {
        // Records whether a send is accepted during OnClose; the tests expect it to be refused.
        const bool sendTaken = client.Send("late");
        std::lock_guard lock(m_mutex);
        ++m_closes;
        m_sendTakenAtClose |= sendTaken;
    }

    int Connects() const { return Locked(m_connects); }
    int Closes() const { return Locked(m_closes); }
    qsizetype LastAvailable() const { return Locked(m_lastAvailable); }
    QByteArray Received() const { return Locked(m_received); }
    bool GreetingFailed() const { return Locked(m_greetingFailed); }
    bool SendTakenAtClose() const { return Locked(m_sendTakenAtClose); }

private:
    // Copies the member under the lock, because the callbacks write it from the worker thread.
    template <typename T> T Locked(const T& member) const
    {
        std::lock_guard lock(m_mutex);
        return member;
    }

    const bool m_takeAll;
    mutable std::mutex m_mutex;
    int m_connects = 0;
    int m_closes = 0;
    qsizetype m_lastAvailable = 0;
    QByteArray m_received;
    bool m_greetingFailed = false;
    bool m_sendTakenAtClose = false;

public:
    AsioPullClient client{*this}; // last: it stops before the records go
};

// Starts the client towards the listener and returns the counter's end of the new connection.
LoopbackSocket Connect(ClientRecorder& recorder, LoopbackListener& listener)
{
    // Taking the count before Start lets the wait see exactly one new OnConnect, on reconnects
    // too.
    const int connects = recorder.Connects();
    EXPECT_TRUE(recorder.client.Start("127.0.0.1", listener.Port()));
    LoopbackSocket peer = listener.Accept();
    EXPECT_TRUE(peer.IsValid());
    EXPECT_TRUE(WaitUntil([&] { return recorder.Connects() == connects + 1; }));
    // Reading the five-byte greeting first leaves the peer at the start of the test's own data.
    EXPECT_EQ(peer.Read(5), "hello");
    return peer;
}

} // namespace

TEST(AsioPullClientTest, ConnectsGreetsSendsInOrderAndPulls)
{
    ClientRecorder recorder(false);
    LoopbackListener listener;
    LoopbackSocket peer = Connect(recorder, listener);
    // A second Start while connected is refused.
    EXPECT_FALSE(recorder.client.Start("127.0.0.1", listener.Port()));
    EXPECT_FALSE(recorder.GreetingFailed());

    QByteArray expected;
    for (int i = 0; i < 20; ++i) {
        // Every fifth message is 1 MiB, so order must hold even for sends that cannot finish at
        // once; odd-numbered messages go as two parts split after two bytes.
        const QByteArray bytes = i % 5 == 0 ? QByteArray(1 << 20, char('a' + i)) : "message " + QByteArray::number(i);
        if (i % 2 == 0)
            ASSERT_TRUE(recorder.client.Send(bytes));
        else
            ASSERT_TRUE(recorder.client.SendParts({bytes.left(2), bytes.mid(2)}));
        expected += bytes;
    }
    // The peer receives the exact concatenation, in order.
    EXPECT_EQ(peer.Read(expected.size()), expected);

    ASSERT_TRUE(peer.Write("abc"));
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable() == 3; }));
    ASSERT_TRUE(peer.Write("de"));
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable() == 5; }));
    char bytes[8] = {};
    // Fetch is all or nothing: asking for 6 of 5 buffered bytes fails and takes none.
    EXPECT_FALSE(recorder.client.Fetch(bytes, 6));
    // Peek copies without consuming, so the Fetch that follows still gets all five bytes.
    ASSERT_TRUE(recorder.client.Peek(bytes, 2));
    ASSERT_TRUE(recorder.client.Fetch(bytes, 5));
    EXPECT_EQ(QByteArray(bytes, 5), "abcde");
    // The buffer is now empty, so even one byte cannot be fetched.
    EXPECT_FALSE(recorder.client.Fetch(bytes, 1));
}

TEST(AsioPullClientTest, StartWithoutAHostFailsAtOnceAndNothingIsSentWhileNotConnected)
{
    ClientRecorder recorder;
    char byte = 0;
    EXPECT_FALSE(recorder.client.Send("x"));
    // Even a zero-byte fetch fails while not connected.
    EXPECT_FALSE(recorder.client.Fetch(&byte, 0));
    for (const char* host : {"", "   "}) {
        EXPECT_FALSE(recorder.client.Start(host, 20166)) << host;
    }
    recorder.client.Stop(); // never started: nothing to do
    EXPECT_EQ(recorder.Connects(), 0);
    EXPECT_EQ(recorder.Closes(), 0);
}

TEST(AsioPullClientTest, RefusedAttemptEndsInOneCloseAndTheNextAttemptConnects)
{
    ClientRecorder recorder;
    // A refused attempt ends in exactly one OnClose and no OnConnect.
    ASSERT_TRUE(recorder.client.Start("127.0.0.1", UnusedPort()));
    ASSERT_TRUE(WaitUntil([&] { return recorder.Closes() == 1; }));
    EXPECT_EQ(recorder.Connects(), 0);
    EXPECT_FALSE(recorder.client.Send("x"));

    LoopbackListener listener;
    LoopbackSocket peer = Connect(recorder, listener);
    // The successful reconnect adds no close.
    EXPECT_EQ(recorder.Closes(), 1);
}

TEST(AsioPullClientTest, ACounterThatLeavesMidFrameLeavesNothingForTheNextConnection)
{
    ClientRecorder recorder(false);
    LoopbackListener listener;
    LoopbackSocket peer = Connect(recorder, listener);
    // Only the first six bytes of a frame arrive, leaving a partial frame in the buffer when the
    // peer closes.
    ASSERT_TRUE(peer.Write(Frame(150, "title").left(6)));
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable() == 6; }));
    peer.Close();
    ASSERT_TRUE(WaitUntil([&] { return recorder.Closes() == 1; }));
    EXPECT_FALSE(recorder.SendTakenAtClose());
    char bytes[8] = {};
    // After the close the partial frame is gone, and nothing can be fetched or sent.
    EXPECT_FALSE(recorder.client.Fetch(bytes, 1));
    EXPECT_FALSE(recorder.client.Send("x"));

    LoopbackSocket next = Connect(recorder, listener);
    ASSERT_TRUE(next.Write("xy"));
    // The new connection reports only its own two bytes, so none of the old six were carried over.
    ASSERT_TRUE(WaitUntil([&] { return recorder.LastAvailable() == 2; }));
    ASSERT_TRUE(recorder.client.Fetch(bytes, 2));
    EXPECT_EQ(QByteArray(bytes, 2), "xy");
}

TEST(AsioPullClientTest, StopEndsTheConnectionOnceAndTheClientStartsAgain)
{
    ClientRecorder recorder;
    LoopbackListener listener;
    LoopbackSocket peer = Connect(recorder, listener);
    recorder.client.Stop();
    // Stop delivers OnClose before it returns, since the count is checked without waiting.
    EXPECT_EQ(recorder.Closes(), 1);
    EXPECT_TRUE(peer.WaitForEnd());
    EXPECT_FALSE(recorder.client.Send("x"));

    LoopbackSocket again = Connect(recorder, listener);
    ASSERT_TRUE(again.Write("ping"));
    EXPECT_TRUE(WaitUntil([&] { return recorder.Received() == "ping"; }));

    // Stopped while the attempt may still be under way: one close all the same.
    recorder.client.Stop();
    ASSERT_TRUE(recorder.client.Start("127.0.0.1", listener.Port()));
    recorder.client.Stop();
    // Stopping the connected client gives the second close, and stopping the fresh attempt gives
    // the third, whether or not it had connected yet.
    EXPECT_EQ(recorder.Closes(), 3);

    // A client destroyed while connected ends its connection.
    LoopbackSocket survivor;
    {
        ClientRecorder scoped;
        survivor = Connect(scoped, listener);
    }
    // Destroying the recorder stops its client, so the peer sees the connection end.
    EXPECT_TRUE(survivor.WaitForEnd());
}
