#include "platform/net/AsioPullClient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include "platform/net/AsioWriteLoop.h"
#include "platform/net/ConnectionState.h"
#include "platform/net/ServeQueuedCalls.h"

namespace {

using Tcp = asio::ip::tcp;

thread_local const void* t_workerOf = nullptr;

// One attempt begun by Start: resolving, connecting, then the connection until it closes.
struct ClientSession
{
    explicit ClientSession(const asio::any_io_executor& strand) : socket(strand), resolver(strand) {}

    Tcp::socket socket; // socket and resolver share the session's strand: all its handlers run there
    Tcp::resolver resolver;
    ConnectionState state;
    // Used on the strand only.
    std::array<char, 64 * 1024> chunk{};
    std::vector<QByteArray> writing;
    bool closed = false;
    std::atomic<bool> closeReturned = false; // OnClose has returned: nothing of this session calls the owner
};

using SessionPtr = std::shared_ptr<ClientSession>;

} // namespace

struct AsioPullClient::Impl
{
    Impl(PullClientListener& listener, int workerThreads)
        : listener(listener), workerThreads(std::max(1, workerThreads)), io(this->workerThreads)
    {
    }

    SessionPtr Current() const;
    bool Queue(std::initializer_list<QByteArrayView> parts);
    void Connect(const SessionPtr& session, const std::string& host, quint16 port);
    void Read(const SessionPtr& session);
    void Write(const SessionPtr& session);
    void Close(const SessionPtr& session);

    PullClientListener& listener;
    const int workerThreads;
    asio::io_context io; // lives as long as the client; see AsioPullServer
    std::vector<std::thread> threads;
    std::atomic<int> runningThreads = 0;

    mutable std::mutex mutex; // guards what follows
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    SessionPtr session; // the attempt or connection under way; null while idle
    bool stopping = false;
};

SessionPtr AsioPullClient::Impl::Current() const
{
    std::lock_guard lock(mutex);
    return session;
}

bool AsioPullClient::Impl::Queue(std::initializer_list<QByteArrayView> parts)
{
    const SessionPtr current = Current();
    if (!current)
        return false;
    switch (current->state.Queue(parts)) {
    case ConnectionState::Queued::Refused:
        return false;
    case ConnectionState::Queued::Queued:
        return true;
    case ConnectionState::Queued::StartWriter:
        asio::post(current->socket.get_executor(), [this, current] { Write(current); });
        return true;
    case ConnectionState::Queued::Overflow:
        asio::post(current->socket.get_executor(), [this, current] { Close(current); });
        return false;
    }
    return false;
}

void AsioPullClient::Impl::Connect(const SessionPtr& session, const std::string& host, quint16 port)
{
    if (session->closed)
        return;
    // IPv4 only: the counter listens on an IPv4 address, so an IPv6 answer could never reach it.
    session->resolver.async_resolve(
        Tcp::v4(),
        host,
        std::to_string(port),
        Tcp::resolver::numeric_service,
        [this, session](std::error_code error, const Tcp::resolver::results_type& endpoints) {
            if (error || session->closed) {
                Close(session);
                return;
            }
            asio::async_connect(
                session->socket, endpoints, [this, session](std::error_code error, const Tcp::endpoint&) {
                    if (error || !session->state.Open()) {
                        Close(session);
                        return;
                    }
                    std::error_code ignored;
                    session->socket.set_option(Tcp::no_delay(true), ignored);
                    listener.OnConnect();
                    Read(session);
                });
        });
}

void AsioPullClient::Impl::Read(const SessionPtr& session)
{
    if (!session->state.IsOpen()) {
        Close(session);
        return;
    }
    // As in the server: the next read waits until OnReceive has returned.
    session->socket.async_read_some(
        asio::buffer(session->chunk), [this, session](std::error_code error, std::size_t size) {
            if (error) {
                Close(session);
                return;
            }
            const qsizetype available = session->state.Append(session->chunk.data(), qsizetype(size));
            if (available > 0)
                listener.OnReceive(available);
            Read(session);
        });
}

void AsioPullClient::Impl::Write(const SessionPtr& session)
{
    WriteQueued(session, [this](const SessionPtr& failed) { Close(failed); });
}

void AsioPullClient::Impl::Close(const SessionPtr& session)
{
    if (session->closed)
        return;
    session->closed = true;
    session->state.Shut();
    session->resolver.cancel();
    std::error_code ignored;
    session->socket.shutdown(Tcp::socket::shutdown_both, ignored);
    session->socket.close(ignored);
    {
        // Idle before the owner hears of it, so that it may start the next attempt from OnClose.
        std::lock_guard lock(mutex);
        if (this->session == session)
            this->session.reset();
    }
    listener.OnClose();
    session->closeReturned = true;
}

AsioPullClient::AsioPullClient(PullClientListener& listener, int workerThreads)
    : m_impl(std::make_unique<Impl>(listener, workerThreads))
{
}

AsioPullClient::~AsioPullClient()
{
    Stop();
}

bool AsioPullClient::Start(const QString& host, quint16 port)
{
    Impl& d = *m_impl;
    const std::string hostText = host.trimmed().toStdString();
    if (hostText.empty())
        return false;
    std::lock_guard lock(d.mutex);
    if (d.stopping || d.session)
        return false;
    if (d.threads.empty()) {
        d.io.restart();
        d.keepRunning.emplace(d.io.get_executor());
        d.runningThreads = d.workerThreads;
        for (int i = 0; i < d.workerThreads; ++i) {
            d.threads.emplace_back([&d] {
                t_workerOf = &d;
                d.io.run();
                --d.runningThreads;
            });
        }
    }
    d.session = std::make_shared<ClientSession>(asio::make_strand(d.io));
    asio::post(d.session->socket.get_executor(),
               [&d, session = d.session, hostText, port] { d.Connect(session, hostText, port); });
    return true;
}

void AsioPullClient::Stop()
{
    Impl& d = *m_impl;
    Q_ASSERT_X(t_workerOf != &d, "AsioPullClient::Stop", "called from a callback of the same client");
    SessionPtr current;
    {
        std::lock_guard lock(d.mutex);
        if (d.threads.empty() || d.stopping)
            return;
        d.stopping = true;
        current = d.session;
        d.keepRunning.reset();
    }
    if (current) {
        current->state.Shut();
        asio::post(current->socket.get_executor(), [&d, current] { d.Close(current); });
        ServeQueuedCallsUntil([&current] { return current->closeReturned.load(); });
        current.reset();
    }

    // Stopped rather than run dry: a resolve of a host name may hang in the system's resolver for a
    // while, and its late completion finds its session closed. What is left in the queue runs (harmlessly)
    // after the next Start, or is dropped with the client.
    d.io.stop();
    ServeQueuedCallsUntil([&d] { return d.runningThreads == 0; });
    for (std::thread& thread : d.threads)
        thread.join();

    std::lock_guard lock(d.mutex);
    d.threads.clear();
    d.stopping = false;
}

bool AsioPullClient::Send(QByteArrayView bytes)
{
    return m_impl->Queue({bytes});
}

bool AsioPullClient::SendParts(std::initializer_list<QByteArrayView> parts)
{
    return m_impl->Queue(parts);
}

bool AsioPullClient::Fetch(char* buffer, qsizetype length)
{
    const SessionPtr current = m_impl->Current();
    return current && current->state.Fetch(buffer, length);
}

bool AsioPullClient::Peek(char* buffer, qsizetype length) const
{
    const SessionPtr current = m_impl->Current();
    return current && current->state.Peek(buffer, length);
}
