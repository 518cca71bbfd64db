#pragma once

#include "platform/net/PullServer.h"

#include <chrono>
#include <memory>

// What one server holds at most; 0 leaves a bound out.
struct PullServerLimits
{
    // Open connections. When a new connection finds them all taken, one is closed to make room: first one
    // that has never been marked active (it has not sent a whole message), then one idle the longest, and one
    // marked known (MarkKnown) only when no other is left. Among equals the address holding the most
    // connections goes first, so one address cannot keep the others out; then the one idle the longest.
    int maxConnections = 0;
    // A connection that has not been marked active (MarkActive) for this long after its accept or its
    // last mark is closed.
    std::chrono::milliseconds idleTimeout{0};
    // Bytes queued and not yet written, over all connections together. A send that takes the total over
    // it closes the connections furthest behind (the most bytes queued), one by one, until it fits.
    qint64 maxQueuedBytes = 0;
    // Open connections of one remote address; a new one beyond them closes that address's oldest, so a peer
    // that reconnects gets in while its old connection is still being closed.
    int maxPerAddress = 0;
    // Memory held for bytes received and not yet taken by the owner (messages not yet whole), over all
    // connections together. When a read takes it over, the connections holding the most are closed until it
    // fits again; a connection marked known is never closed for it.
    qint64 maxReceivedBytes = 0;
    // The same for the connections of one remote address together: above it that address's connections
    // holding the most are closed, known ones only when no other holds anything and more than one does.
    // Keep it above what one connection holds for the largest message, so that a peer's single connection
    // always fits.
    qint64 maxReceivedPerAddress = 0;
};

// The pull server over standalone Asio: a pool of worker threads runs the reads, writes and the listener's
// callbacks, each connection's work serialised on its own strand. Accepts and the limits' checks run on a
// thread of their own, so that new connections are taken while every worker waits in a callback.
class AsioPullServer final : public PullServer
{
public:
    // The listener must outlive the server (or its Stop).
    explicit AsioPullServer(PullServerListener& listener, int workerThreads = 4, PullServerLimits limits = {});
    // Stops the server as Stop does.
    ~AsioPullServer() override;
    AsioPullServer(const AsioPullServer&) = delete;
    AsioPullServer& operator=(const AsioPullServer&) = delete;

    bool Start(const QString& address, quint16 port) override;
    void Stop() override;
    quint16 Port() const override;

    bool Send(ConnectionId id, QByteArrayView bytes) override;
    bool SendParts(ConnectionId id, std::initializer_list<QByteArrayView> parts) override;
    bool Fetch(ConnectionId id, char* buffer, qsizetype length) override;
    bool Peek(ConnectionId id, char* buffer, qsizetype length) const override;
    bool Disconnect(ConnectionId id) override;
    void MarkActive(ConnectionId id) override;
    void MarkKnown(ConnectionId id) override;
    void Defer(ConnectionId id) override;
    void Pause(ConnectionId id) override;
    void Resume(ConnectionId id, std::chrono::milliseconds after) override;
    std::optional<PeerAddress> RemoteAddress(ConnectionId id) const override;

    bool SetExtra(ConnectionId id, std::shared_ptr<void> extra) override;
    std::shared_ptr<void> Extra(ConnectionId id) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
