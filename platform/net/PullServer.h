#pragma once

#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>

// The id a pull server gives each connection. Ids count up from 1 and are never given twice by one
// server object, also across Stop and Start, so a stale id can never reach a newer connection.
using ConnectionId = quint32;

struct PeerAddress
{
    QString ip; // dotted IPv4 text
    quint16 port = 0;
};

// The owner's side of a pull server. Every callback runs on one of the server's worker threads; callbacks
// of different connections may run at the same time, those of one connection never do: OnAccept first,
// then OnReceive any number of times, then exactly one OnClose. A callback may block (for instance in a
// blocking queued call to the window thread); that connection then receives nothing until it returns.
class PullServerListener
{
public:
    virtual ~PullServerListener() = default;

    // A new connection. It is registered already (Send, RemoteAddress, SetExtra work), and nothing is read
    // from it until this returns.
    virtual void OnAccept(ConnectionId id) = 0;
    // `available` bytes of this connection are buffered and not fetched yet: everything received so far,
    // not only the latest segment. The owner takes exactly what it needs with Fetch; bytes it leaves are
    // counted again in the next OnReceive, which comes when more bytes arrive.
    virtual void OnReceive(ConnectionId id, qsizetype available) = 0;
    // The connection has ended: closed by the peer, by an error, by Disconnect or by Stop. Sends and
    // fetches already fail; RemoteAddress and Extra still answer until this returns, then the id is dead.
    virtual void OnClose(ConnectionId id) = 0;
};

// A TCP server in the pull style: it tells the owner how many bytes a connection holds, and the owner
// fetches exactly the bytes it needs. All methods may be called from any thread, also from the thread a
// blocked callback waits for: none of them waits for a worker thread (Stop excepted, see there).
class PullServer
{
public:
    virtual ~PullServer() = default;

    // Listens on an IPv4 address ("0.0.0.0" for all) and port (0: the system chooses, see Port). False
    // when the address is no address, the port is taken or the server runs already.
    virtual bool Start(const QString& address, quint16 port) = 0;
    // Stops listening, ends every connection (each gets its OnClose) and joins the worker threads. While
    // it waits, the calling thread keeps delivering the queued calls posted to it, so a callback blocked
    // in a blocking queued call to this thread can finish. Never call it from a callback, or from work a
    // blocked callback waits for: that callback could never return.
    virtual void Stop() = 0;
    // The port listened on; 0 while stopped.
    virtual quint16 Port() const = 0;

    // Queues bytes for the connection and returns at once. Sends to one connection go out in the order
    // they were made. False when the id is unknown or its connection is closing or closed.
    virtual bool Send(ConnectionId id, QByteArrayView bytes) = 0;
    // One gathered send: the parts go out back to back, with nothing of another send between them.
    virtual bool SendParts(ConnectionId id, std::initializer_list<QByteArrayView> parts) = 0;
    // Takes exactly `length` bytes from the front of the connection's buffer. False, taking nothing,
    // when fewer are buffered or the connection is unknown, closing or closed. A length of 0 succeeds on an
    // open connection.
    virtual bool Fetch(ConnectionId id, char* buffer, qsizetype length) = 0;
    // As Fetch, but the bytes stay buffered.
    virtual bool Peek(ConnectionId id, char* buffer, qsizetype length) const = 0;
    // Ends the connection; its OnClose follows on a worker thread (after a callback of it that is running
    // has returned). Bytes queued and not yet written are dropped. False when unknown or already ending.
    virtual bool Disconnect(ConnectionId id) = 0;
    // The peer's address, until the connection's OnClose has returned.
    virtual std::optional<PeerAddress> RemoteAddress(ConnectionId id) const = 0;

    // Only from the connection's own OnReceive: the owner leaves bytes it could take for later, so that
    // one busy peer does not hold a worker for all it sent. OnReceive comes again with what is buffered,
    // after the work of other connections already waiting, and nothing more is read until then.
    virtual void Defer(ConnectionId id) = 0;
    // Only from the connection's own OnAccept or OnReceive: the owner has taken a message that it finishes
    // elsewhere (on another thread, say). Nothing more is read and OnReceive does not come again until Resume,
    // so the peer slows down through TCP while the owner is busy with what it took.
    virtual void Pause(ConnectionId id) = 0;
    // From any thread: ends a Pause after `after`. OnReceive then comes with what is buffered (also with 0
    // bytes), and reading goes on when it returns without another Pause. Nothing for a connection that is
    // not paused, closed or unknown.
    virtual void Resume(ConnectionId id, std::chrono::milliseconds after = std::chrono::milliseconds(0)) = 0;
    // The owner has taken a whole message of the connection: the time it may stay idle starts again (see
    // the server's limits). Nothing for an unknown id.
    virtual void MarkActive(ConnectionId id) = 0;
    // The owner knows the peer: it introduced itself with a whole, valid message. When the server must make
    // room (see its limits) it closes such a connection last. Nothing for an unknown id.
    virtual void MarkKnown(ConnectionId id) = 0;

    // One value of the owner's per connection (its receive state, say), released after OnClose returns.
    // False when the id is unknown.
    virtual bool SetExtra(ConnectionId id, std::shared_ptr<void> extra) = 0;
    virtual std::shared_ptr<void> Extra(ConnectionId id) const = 0;
};
