#pragma once

#include "platform/net/PullClient.h"

#include <memory>

// The pull client over standalone Asio. Its worker threads start with the first Start and run until
// Stop, so that Start may be called again from OnClose.
class AsioPullClient final : public PullClient
{
public:
    // The listener must outlive the client (or its Stop).
    explicit AsioPullClient(PullClientListener& listener, int workerThreads = 1);
    // Stops the client as Stop does.
    ~AsioPullClient() override;
    AsioPullClient(const AsioPullClient&) = delete;
    AsioPullClient& operator=(const AsioPullClient&) = delete;

    bool Start(const QString& host, quint16 port) override;
    void Stop() override;

    bool Send(QByteArrayView bytes) override;
    bool SendParts(std::initializer_list<QByteArrayView> parts) override;
    bool Fetch(char* buffer, qsizetype length) override;
    bool Peek(char* buffer, qsizetype length) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
