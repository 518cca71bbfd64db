#pragma once

#include "platform/net/PullServer.h"

#include <memory>

// The pull server over standalone Asio: a pool of worker threads runs the accepts, reads, writes and
// the listener's callbacks; each connection's work is serialised on its own strand.
class AsioPullServer final : public PullServer
{
public:
    // The listener must outlive the server (or its Stop).
    explicit AsioPullServer(PullServerListener& listener, int workerThreads = 4);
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
    std::optional<PeerAddress> RemoteAddress(ConnectionId id) const override;

    bool SetExtra(ConnectionId id, std::shared_ptr<void> extra) override;
    std::shared_ptr<void> Extra(ConnectionId id) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
