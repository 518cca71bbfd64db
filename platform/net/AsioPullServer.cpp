#include "platform/net/AsioPullServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>
#include <asio/write.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include "platform/net/AsioWriteLoop.h"
#include "platform/net/ConnectionState.h"
#include "platform/net/ServeQueuedCalls.h"

namespace {

using Tcp = asio::ip::tcp;

qint64 SteadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Set on the server's worker threads, to catch a Stop from a callback (it would wait for itself).
thread_local const void* t_workerOf = nullptr;

struct ServerConnection
{
    ServerConnection(ConnectionId id, Tcp::socket socket, PeerAddress peer)
        : id(id), socket(std::move(socket)), peer(std::move(peer))
    {
    }

    const ConnectionId id;
    Tcp::socket socket; // its executor is the connection's own strand: all its handlers run there
    const PeerAddress peer;
    ConnectionState state;
    // When the owner last marked it active (or it was accepted), as steady-clock ticks.
    std::atomic<qint64> activeAt{SteadyNow()};
    std::atomic<bool> active{false}; // marked active at least once: it has sent a whole message
    std::atomic<bool> known{false};  // marked known: the owner knows the peer
    // Used on the strand only.
    // Only the bytes a read delivered are used: left uninitialised, a thousand connections accepted at once
    // cost no zeroing of it each. Small, as thousands of connections each hold one while they live.
    std::array<char, 16 * 1024> chunk;
    std::vector<QByteArray> writing;
    bool closed = false;
    bool deferred = false; // the owner asked for another OnReceive (Defer)
    bool paused = false;   // the owner took a message it finishes elsewhere (Pause): nothing is read
    std::unique_ptr<asio::steady_timer> resumeTimer; // a Resume with a delay, made when first needed
};

using ConnectionPtr = std::shared_ptr<ServerConnection>;

// How often the idle connections are looked for: a tenth of the idle time, but not busier than this.
constexpr auto MinSweepPeriod = std::chrono::milliseconds(20);

// Each connection takes a descriptor, and the default soft limit (1,024) is below a café's seats: raise it
// towards the hard limit as far as the connection cap needs, leaving room for the program's own files.
void RaiseDescriptorLimit(int maxConnections)
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return;
    const rlim_t wanted = maxConnections > 0 ? rlim_t(maxConnections) + 256 : files.rlim_max;
    const rlim_t target = std::min(files.rlim_max, wanted);
    if (files.rlim_cur >= target)
        return;
    files.rlim_cur = target;
    ::setrlimit(RLIMIT_NOFILE, &files);
}

// A flood of peers leaves the heap with many freed blocks between live ones, which glibc keeps for reuse
// instead of giving the memory back, and it raises the size from which a buffer gets a mapping of its own
// each time such a buffer is freed, so that later large buffers stay in the heap too. The size is fixed
// instead: above the largest frame being received, so that those buffers reuse the heap (a fresh mapping for
// each would cost page faults and unmappings on every thread); and when most connections have gone, the
// free memory of every arena is given back (GiveBackFreedMemory).
constexpr int OwnMappingFrom = 4 * 1024 * 1024;
constexpr int TrimsAfterAFlood = 5;

void FixOwnMappingSize()
{
    static const bool done = [] { return ::mallopt(M_MMAP_THRESHOLD, OwnMappingFrom) == 1; }();
    (void)done;
}

PeerAddress ToPeerAddress(const Tcp::endpoint& endpoint)
{
    asio::ip::address address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return {QString::fromStdString(address.to_string()), endpoint.port()};
}

} // namespace

struct AsioPullServer::Impl
{
    Impl(PullServerListener& listener, int workerThreads, PullServerLimits limits)
        : listener(listener), workerThreads(std::max(1, workerThreads)), limits(limits), io(this->workerThreads)
    {
    }

    ConnectionPtr Find(ConnectionId id) const;
    bool Queue(ConnectionId id, std::initializer_list<QByteArrayView> parts);
    void ShedFurthestBehind();
    // After a read of `connection`: closes the connections holding the most received bytes while its address
    // or all of them together hold more than the limits allow.
    void ShedHoarders(const ConnectionPtr& connection);
    void Sweep();
    void CloseIdle();
    void GiveBackFreedMemory();
    void Accept();
    void Accepted(std::error_code error, Tcp::socket socket);
    // Under the mutex: makes room for a new connection from `ip` within the limits; the connections it
    // shuts are added to `evicted`, to be closed on their strands.
    void MakeRoomFor(const QString& ip, std::vector<ConnectionPtr>& evicted);
    void Forget(const ServerConnection& connection);
    void Read(const ConnectionPtr& connection);
    void Deliver(const ConnectionPtr& connection, qsizetype available, bool resumed = false);
    void Resumed(const ConnectionPtr& connection);
    void Write(const ConnectionPtr& connection);
    void Close(const ConnectionPtr& connection);

    PullServerListener& listener;
    const int workerThreads;
    const PullServerLimits limits;
    // Live as long as the server, so that a send racing with Stop never posts to a dead context; work
    // posted after Stop just waits for the next Start (and finds its connection closed) or is dropped.
    asio::io_context io;       // the connections, on the worker threads
    asio::io_context acceptIo; // the acceptor and the limits' timer, on a thread of their own
    std::unique_ptr<Tcp::acceptor> acceptor;
    std::unique_ptr<asio::steady_timer> acceptRetry;
    std::unique_ptr<asio::steady_timer> sweepTimer;
    // Keeps the workers in run() while no connection is open; Stop lets them go.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> workersStay;
    std::vector<std::thread> threads;
    std::atomic<int> runningThreads = 0;
    std::atomic<qint64> queuedTotal = 0;   // over all connections
    std::atomic<qint64> receivedTotal = 0; // held for bytes received and not fetched, over all connections

    mutable std::mutex mutex; // guards what follows
    std::unordered_map<ConnectionId, ConnectionPtr> connections;
    // Each address's connections in the order they came, open or being closed, until their Close.
    std::map<QString, std::deque<ConnectionPtr>> byAddress;
    ConnectionId lastId = 0;
    std::size_t peakSinceTrim = 0; // the most connections open at once since memory was last given back
    int trimsLeft = 0;             // sweeps that still give memory back after a flood
    bool running = false;
    bool stopping = false;
    quint16 port = 0;
};

ConnectionPtr AsioPullServer::Impl::Find(ConnectionId id) const
{
    std::lock_guard lock(mutex);
    const auto found = connections.find(id);
    return found == connections.end() ? nullptr : found->second;
}

bool AsioPullServer::Impl::Queue(ConnectionId id, std::initializer_list<QByteArrayView> parts)
{
    const ConnectionPtr connection = Find(id);
    if (!connection)
        return false;
    switch (connection->state.Queue(parts)) {
    case ConnectionState::Queued::Refused:
        return false;
    case ConnectionState::Queued::Queued:
        if (limits.maxQueuedBytes > 0 && queuedTotal > limits.maxQueuedBytes)
            ShedFurthestBehind();
        return connection->state.IsOpen();
    case ConnectionState::Queued::StartWriter:
        asio::post(connection->socket.get_executor(), [this, connection] { Write(connection); });
        if (limits.maxQueuedBytes > 0 && queuedTotal > limits.maxQueuedBytes)
            ShedFurthestBehind();
        return connection->state.IsOpen();
    case ConnectionState::Queued::Overflow:
        asio::post(connection->socket.get_executor(), [this, connection] { Close(connection); });
        return false;
    }
    return false;
}

void AsioPullServer::Impl::ShedFurthestBehind()
{
    // Rare (peers that stopped reading), so a look at every connection is affordable here.
    while (queuedTotal > limits.maxQueuedBytes) {
        ConnectionPtr furthest;
        qsizetype most = 0;
        {
            std::lock_guard lock(mutex);
            for (const auto& entry : connections) {
                const qsizetype queued = entry.second->state.QueuedBytes();
                if (queued > most) {
                    most = queued;
                    furthest = entry.second;
                }
            }
        }
        // Shut lets its bytes go at once; a connection that another send shut meanwhile is skipped.
        if (!furthest)
            return;
        if (furthest->state.Shut())
            asio::post(furthest->socket.get_executor(), [this, furthest] { Close(furthest); });
    }
}

void AsioPullServer::Impl::Sweep()
{
    const auto period = std::max<std::chrono::milliseconds>(MinSweepPeriod, limits.idleTimeout / 10);
    sweepTimer->expires_after(period);
    sweepTimer->async_wait([this](std::error_code error) {
        if (error || !acceptor->is_open())
            return;
        CloseIdle();
        GiveBackFreedMemory();
        Sweep();
    });
}

void AsioPullServer::Impl::GiveBackFreedMemory()
{
    {
        std::lock_guard lock(mutex);
        const std::size_t open = connections.size();
        peakSinceTrim = std::max(peakSinceTrim, open);
        // After a flood has gone (fewer than half of its connections left, and no small number); and at the
        // sweeps that follow, for what the closing connections' last work freed meanwhile.
        if (peakSinceTrim >= 64 && open * 2 <= peakSinceTrim) {
            peakSinceTrim = open;
            trimsLeft = TrimsAfterAFlood;
        }
        if (trimsLeft == 0)
            return;
        --trimsLeft;
    }
    ::malloc_trim(0);
}

void AsioPullServer::Impl::CloseIdle()
{
    const qint64 now = SteadyNow();
    const qint64 limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(limits.idleTimeout).count();
    std::vector<ConnectionPtr> idle;
    {
        std::lock_guard lock(mutex);
        for (const auto& entry : connections) {
            if (now - entry.second->activeAt > limit)
                idle.push_back(entry.second);
        }
    }
    for (const ConnectionPtr& connection : idle) {
        if (connection->state.Shut())
            asio::post(connection->socket.get_executor(), [this, connection] { Close(connection); });
    }
}

void AsioPullServer::Impl::Accept()
{
    acceptor->async_accept(asio::any_io_executor(asio::make_strand(io)),
                           [this](std::error_code error, Tcp::socket socket) { Accepted(error, std::move(socket)); });
}

void AsioPullServer::Impl::Accepted(std::error_code error, Tcp::socket socket)
{
    if (!acceptor->is_open() || error == asio::error::operation_aborted)
        return;
    if (error) {
        // Out of descriptors or the like: try again shortly rather than spin on the same error.
        acceptRetry->expires_after(std::chrono::milliseconds(100));
        acceptRetry->async_wait([this](std::error_code waitError) {
            if (!waitError && acceptor->is_open())
                Accept();
        });
        return;
    }
    Accept(); // keep accepting while this connection is announced

    std::error_code ignored;
    const Tcp::endpoint remote = socket.remote_endpoint(ignored);
    if (ignored)
        return; // the peer has gone already; the socket closes here, unannounced
    socket.set_option(Tcp::no_delay(true), ignored);

    ConnectionPtr connection;
    std::vector<ConnectionPtr> evicted;
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return;
        PeerAddress peer = ToPeerAddress(remote);
        MakeRoomFor(peer.ip, evicted);
        if (++lastId == 0) // 0 stands for "no connection" in the owners' records
            ++lastId;
        connection = std::make_shared<ServerConnection>(lastId, std::move(socket), std::move(peer));
        connection->state.ShareQueuedTotal(&queuedTotal);
        connection->state.ShareReceivedTotal(&receivedTotal);
        connection->state.Open();
        connections.emplace(connection->id, connection);
        byAddress[connection->peer.ip].push_back(connection);
        peakSinceTrim = std::max(peakSinceTrim, connections.size());
    }
    for (const ConnectionPtr& old : evicted)
        asio::post(old->socket.get_executor(), [this, old] { Close(old); });
    asio::post(connection->socket.get_executor(), [this, connection] {
        listener.OnAccept(connection->id);
        if (!connection->paused)
            Read(connection);
    });
}

void AsioPullServer::Impl::MakeRoomFor(const QString& ip, std::vector<ConnectionPtr>& evicted)
{
    // Shut connections wait only for their Close: they count no more.
    const auto openOnes = [](std::deque<ConnectionPtr>& queue) {
        std::erase_if(queue, [](const ConnectionPtr& c) { return !c->state.IsOpen(); });
        return queue.size();
    };
    const auto evictOldest = [&evicted](std::deque<ConnectionPtr>& queue) {
        ConnectionPtr oldest = queue.front();
        queue.pop_front();
        if (oldest->state.Shut())
            evicted.push_back(std::move(oldest));
    };
    if (limits.maxPerAddress > 0) {
        const auto found = byAddress.find(ip);
        if (found != byAddress.end()) {
            while (openOnes(found->second) >= std::size_t(limits.maxPerAddress))
                evictOldest(found->second);
        }
    }
    if (limits.maxConnections <= 0 || connections.size() < std::size_t(limits.maxConnections))
        return;
    std::size_t open = 0;
    for (auto& entry : byAddress)
        open += openOnes(entry.second);
    // Who goes first: never active, then active, then known; the address holding the most; idle the longest.
    struct Rank
    {
        int tier;
        std::size_t ofAddress;
        qint64 activeAt;
        bool operator<(const Rank& other) const
        {
            if (tier != other.tier)
                return tier < other.tier;
            if (ofAddress != other.ofAddress)
                return ofAddress > other.ofAddress;
            return activeAt < other.activeAt;
        }
    };
    while (open >= std::size_t(limits.maxConnections)) {
        std::deque<ConnectionPtr>* from = nullptr;
        std::size_t at = 0;
        std::optional<Rank> first;
        for (auto& entry : byAddress) {
            std::deque<ConnectionPtr>& queue = entry.second;
            for (std::size_t i = 0; i < queue.size(); ++i) {
                const ServerConnection& candidate = *queue[i];
                const Rank rank{candidate.known ? 2 : candidate.active ? 1 : 0, queue.size(), candidate.activeAt};
                if (!first || rank < *first) {
                    first = rank;
                    from = &queue;
                    at = i;
                }
            }
        }
        if (from == nullptr)
            return;
        ConnectionPtr victim = (*from)[at];
        from->erase(from->begin() + qsizetype(at));
        if (victim->state.Shut())
            evicted.push_back(std::move(victim));
        --open;
    }
}

void AsioPullServer::Impl::ShedHoarders(const ConnectionPtr& connection)
{
    const bool overAll = limits.maxReceivedBytes > 0 && receivedTotal > limits.maxReceivedBytes;
    if (!overAll && limits.maxReceivedPerAddress <= 0)
        return;
    std::vector<ConnectionPtr> shed;
    // Shut at once, under the lock, so that its bytes stop counting before the next look; one that another
    // thread shut meanwhile is skipped.
    const auto shut = [&shed](const ConnectionPtr& c) {
        if (c->state.Shut())
            shed.push_back(c);
    };
    {
        std::lock_guard lock(mutex);
        // The address of the connection just read: its connections together.
        const auto found = byAddress.find(connection->peer.ip);
        if (limits.maxReceivedPerAddress > 0 && found != byAddress.end()) {
            struct Holder
            {
                bool known; // read once: the owner may mark it meanwhile, and the order must not change
                qsizetype bytes;
                ConnectionPtr connection;
            };
            std::vector<Holder> holders;
            qint64 held = 0;
            for (const ConnectionPtr& c : found->second) {
                const qsizetype bytes = c->state.ReceivedHeld();
                held += bytes;
                if (bytes > 0)
                    holders.push_back({c->known, bytes, c});
            }
            // Unknown ones first, each group holding the most first. A single connection always stays.
            std::sort(holders.begin(), holders.end(), [](const Holder& a, const Holder& b) {
                return a.known != b.known ? !a.known : a.bytes > b.bytes;
            });
            for (std::size_t i = 0; i < holders.size() && held > limits.maxReceivedPerAddress; ++i) {
                if (holders[i].known && holders.size() - i < 2)
                    break;
                held -= holders[i].bytes;
                shut(holders[i].connection);
            }
        }
        if (limits.maxReceivedBytes > 0 && receivedTotal > limits.maxReceivedBytes) {
            // Rare (hostile peers only), so a look at every connection is affordable here.
            std::vector<std::pair<qsizetype, ConnectionPtr>> holders;
            for (const auto& entry : connections) {
                const qsizetype bytes = entry.second->known ? 0 : entry.second->state.ReceivedHeld();
                if (bytes > 0)
                    holders.emplace_back(bytes, entry.second);
            }
            std::sort(holders.begin(), holders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (std::size_t i = 0; i < holders.size() && receivedTotal > limits.maxReceivedBytes; ++i)
                shut(holders[i].second);
        }
    }
    for (const ConnectionPtr& c : shed)
        asio::post(c->socket.get_executor(), [this, c] { Close(c); });
}

void AsioPullServer::Impl::Forget(const ServerConnection& connection)
{
    const auto found = byAddress.find(connection.peer.ip);
    if (found == byAddress.end())
        return;
    std::erase_if(found->second, [&connection](const ConnectionPtr& c) { return c.get() == &connection; });
    if (found->second.empty())
        byAddress.erase(found);
}

void AsioPullServer::Impl::Read(const ConnectionPtr& connection)
{
    if (!connection->state.IsOpen()) {
        Close(connection);
        return;
    }
    // The next read starts only when the owner's OnReceive has returned: one receive callback per
    // connection at a time, and a blocked owner slows its peer down through TCP instead of buffering.
    connection->socket.async_read_some(
        asio::buffer(connection->chunk), [this, connection](std::error_code error, std::size_t size) {
            if (error) {
                Close(connection);
                return;
            }
            const qsizetype available = connection->state.Append(connection->chunk.data(), qsizetype(size));
            ShedHoarders(connection);
            if (!connection->state.IsOpen()) {
                Close(connection);
                return;
            }
            Deliver(connection, available);
        });
}

void AsioPullServer::Impl::Deliver(const ConnectionPtr& connection, qsizetype available, bool resumed)
{
    if (available > 0 || resumed)
        listener.OnReceive(connection->id, available);
    if (connection->paused)
        return; // Resume goes on
    if (!connection->deferred) {
        Read(connection);
        return;
    }
    // The owner took its share: the rest waits behind the work of the other connections, and nothing more
    // is read meanwhile, so the peer still slows down through TCP.
    connection->deferred = false;
    asio::post(connection->socket.get_executor(), [this, connection] {
        if (!connection->state.IsOpen()) {
            Close(connection);
            return;
        }
        Deliver(connection, connection->state.Available());
    });
}

void AsioPullServer::Impl::Resumed(const ConnectionPtr& connection)
{
    if (connection->closed || !connection->paused)
        return;
    connection->paused = false;
    if (!connection->state.IsOpen()) {
        Close(connection);
        return;
    }
    Deliver(connection, connection->state.Available(), true);
}

void AsioPullServer::Impl::Write(const ConnectionPtr& connection)
{
    WriteQueued(connection, [this](const ConnectionPtr& failed) { Close(failed); });
}

void AsioPullServer::Impl::Close(const ConnectionPtr& connection)
{
    if (connection->closed)
        return;
    connection->closed = true;
    connection->state.Shut();
    if (connection->resumeTimer)
        connection->resumeTimer->cancel();
    std::error_code ignored;
    connection->socket.shutdown(Tcp::socket::shutdown_both, ignored);
    connection->socket.close(ignored);
    listener.OnClose(connection->id);
    std::lock_guard lock(mutex);
    connections.erase(connection->id);
    Forget(*connection);
}

AsioPullServer::AsioPullServer(PullServerListener& listener, int workerThreads, PullServerLimits limits)
    : m_impl(std::make_unique<Impl>(listener, workerThreads, limits))
{
}

AsioPullServer::~AsioPullServer()
{
    Stop();
}

bool AsioPullServer::Start(const QString& address, quint16 port)
{
    Impl& d = *m_impl;
    std::lock_guard lock(d.mutex);
    if (d.running)
        return false;
    std::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address.toStdString(), error);
    if (error)
        return false;
    const Tcp::endpoint endpoint(ip, port);
    auto acceptor = std::make_unique<Tcp::acceptor>(d.acceptIo);
    acceptor->open(endpoint.protocol(), error);
    // Lets a restarted counter listen again while connections of its last run linger in TIME_WAIT; a
    // port another program listens on still fails to bind.
    if (!error)
        acceptor->set_option(Tcp::acceptor::reuse_address(true), error);
    if (!error)
        acceptor->bind(endpoint, error);
    if (!error)
        acceptor->listen(asio::socket_base::max_listen_connections, error);
    const Tcp::endpoint local = error ? Tcp::endpoint() : acceptor->local_endpoint(error);
    if (error)
        return false;

    RaiseDescriptorLimit(d.limits.maxConnections);
    FixOwnMappingSize();
    d.acceptRetry = std::make_unique<asio::steady_timer>(d.acceptIo);
    d.sweepTimer = std::make_unique<asio::steady_timer>(d.acceptIo);
    d.acceptor = std::move(acceptor);
    d.port = local.port();
    d.running = true;
    d.io.restart();
    d.acceptIo.restart();
    d.Accept();
    if (d.limits.idleTimeout.count() > 0)
        d.Sweep();
    d.workersStay.emplace(d.io.get_executor());
    d.runningThreads = d.workerThreads + 1;
    d.threads.emplace_back([&d] {
        t_workerOf = &d;
        d.acceptIo.run();
        --d.runningThreads;
    });
    for (int i = 0; i < d.workerThreads; ++i) {
        d.threads.emplace_back([&d] {
            t_workerOf = &d;
            d.io.run();
            --d.runningThreads;
        });
    }
    return true;
}

void AsioPullServer::Stop()
{
    Impl& d = *m_impl;
    Q_ASSERT_X(t_workerOf != &d, "AsioPullServer::Stop", "called from a callback of the same server");
    std::vector<ConnectionPtr> open;
    {
        std::lock_guard lock(d.mutex);
        if (!d.running || d.stopping)
            return;
        d.stopping = true;
        for (const auto& entry : d.connections)
            open.push_back(entry.second);
    }
    asio::post(d.acceptor->get_executor(), [&d] {
        std::error_code ignored;
        d.acceptor->close(ignored);
        d.acceptRetry->cancel();
        d.sweepTimer->cancel();
    });
    for (const ConnectionPtr& connection : open) {
        connection->state.Shut();
        asio::post(connection->socket.get_executor(), [&d, connection] { d.Close(connection); });
    }
    open.clear();
    d.workersStay.reset();

    // With the acceptor and every socket closed the context runs out of work, and the threads end once
    // the last OnClose has returned.
    ServeQueuedCallsUntil([&d] { return d.runningThreads == 0; });
    for (std::thread& thread : d.threads)
        thread.join();

    std::lock_guard lock(d.mutex);
    d.threads.clear();
    d.acceptRetry.reset();
    d.sweepTimer.reset();
    d.acceptor.reset();
    d.port = 0;
    d.running = false;
    d.stopping = false;
}

quint16 AsioPullServer::Port() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->port;
}

bool AsioPullServer::Send(ConnectionId id, QByteArrayView bytes)
{
    return m_impl->Queue(id, {bytes});
}

bool AsioPullServer::SendParts(ConnectionId id, std::initializer_list<QByteArrayView> parts)
{
    return m_impl->Queue(id, parts);
}

bool AsioPullServer::Fetch(ConnectionId id, char* buffer, qsizetype length)
{
    const ConnectionPtr connection = m_impl->Find(id);
    return connection && connection->state.Fetch(buffer, length);
}

bool AsioPullServer::Peek(ConnectionId id, char* buffer, qsizetype length) const
{
    const ConnectionPtr connection = m_impl->Find(id);
    return connection && connection->state.Peek(buffer, length);
}

bool AsioPullServer::Disconnect(ConnectionId id)
{
    const ConnectionPtr connection = m_impl->Find(id);
    if (!connection || !connection->state.Shut())
        return false;
    asio::post(connection->socket.get_executor(), [d = m_impl.get(), connection] { d->Close(connection); });
    return true;
}

void AsioPullServer::Defer(ConnectionId id)
{
    // Called from the connection's own OnReceive, on its strand.
    if (const ConnectionPtr connection = m_impl->Find(id))
        connection->deferred = true;
}

void AsioPullServer::Pause(ConnectionId id)
{
    // Called from the connection's own callback, on its strand.
    if (const ConnectionPtr connection = m_impl->Find(id))
        connection->paused = true;
}

void AsioPullServer::Resume(ConnectionId id, std::chrono::milliseconds after)
{
    const ConnectionPtr connection = m_impl->Find(id);
    if (!connection)
        return;
    asio::post(connection->socket.get_executor(), [d = m_impl.get(), connection, after] {
        if (after.count() <= 0) {
            d->Resumed(connection);
            return;
        }
        if (!connection->resumeTimer)
            connection->resumeTimer = std::make_unique<asio::steady_timer>(connection->socket.get_executor());
        connection->resumeTimer->expires_after(after);
        connection->resumeTimer->async_wait([d, connection](std::error_code error) {
            if (!error)
                d->Resumed(connection);
        });
    });
}

void AsioPullServer::MarkActive(ConnectionId id)
{
    if (const ConnectionPtr connection = m_impl->Find(id)) {
        connection->activeAt = SteadyNow();
        connection->active = true;
    }
}

void AsioPullServer::MarkKnown(ConnectionId id)
{
    if (const ConnectionPtr connection = m_impl->Find(id))
        connection->known = true;
}

std::optional<PeerAddress> AsioPullServer::RemoteAddress(ConnectionId id) const
{
    const ConnectionPtr connection = m_impl->Find(id);
    if (!connection)
        return std::nullopt;
    return connection->peer;
}

bool AsioPullServer::SetExtra(ConnectionId id, std::shared_ptr<void> extra)
{
    const ConnectionPtr connection = m_impl->Find(id);
    if (!connection)
        return false;
    connection->state.SetExtra(std::move(extra));
    return true;
}

std::shared_ptr<void> AsioPullServer::Extra(ConnectionId id) const
{
    const ConnectionPtr connection = m_impl->Find(id);
    return connection ? connection->state.Extra() : nullptr;
}
