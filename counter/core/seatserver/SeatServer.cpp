#include "counter/core/seatserver/SeatServer.h"

#include <array>
#include <utility>

#include <QMetaObject>

#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "platform/net/AsioPullServer.h"

namespace {

// The counter keeps connection ids as int32 (in `CID` and on the window thread). The server's ids count up
// from 1 as unsigned numbers; the conversion is one to one both ways, so no id is ever given twice.
qint32 ToSeatId(ConnectionId id)
{
    return static_cast<qint32>(id);
}

// What one address may put on the window thread: units per accept (ten, with its close: a seat connects
// rarely, a peer that reconnects in a loop is held back), per frame and per 64 KiB of body. A seat's hello
// every 30 seconds, its calls and the requests of its pages (a goods picture each) stay far below; a peer
// that floods waits in its own connection.
constexpr double BudgetPerSecond = 5;
constexpr double BudgetBurst = 100;
constexpr double AcceptCost = 10;
double FrameCost(qint32 bodyLength)
{
    return 1 + double(bodyLength) / (64 * 1024);
}

// Hand-overs handled in one batch at most, so that the staff's clicks and the timers get their turn
// between batches.
constexpr std::size_t MaxBatch = 512;

constexpr int WorkerThreads = 4;

ConnectionId ToConnectionId(qint32 id)
{
    return static_cast<ConnectionId>(id);
}

} // namespace

SeatServer::SeatServer(PullServerLimits limits)
    : m_budget(BudgetPerSecond, BudgetBurst)
    , m_server(std::make_unique<AsioPullServer>(static_cast<PullServerListener&>(*this), WorkerThreads, limits))
{
}

SeatServer::~SeatServer()
{
    m_server->Stop();
    // The closes that Stop caused are handed over before the server goes.
    while (true) {
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting.empty())
                break;
        }
        HandOverWaiting();
    }
}

bool SeatServer::Listen(SeatMessageSink& messages, SeatCloseSink& closes, const QString& address, quint16 port)
{
    if (m_server->Port() != 0)
        return false;
    m_messages = &messages;
    m_closes = &closes;
    return m_server->Start(address, port);
}

quint16 SeatServer::Port() const
{
    return m_server->Port();
}

bool SeatServer::SendToSeat(qint32 connectionId, qint32 command, const QByteArray& body)
{
    // A seat closes the connection on a longer frame, so it is never sent.
    if (body.size() > MaxFrameLengthFromCounter)
        return false;
    const EncodedSeatFrame frame = EncodeSeatFrame(command, body);
    return m_server->SendParts(ToConnectionId(connectionId), {frame.header, frame.body});
}

std::optional<SeatAddress> SeatServer::AddressOf(qint32 connectionId) const
{
    // Known until the window thread has handled the close: a frame handed over after its connection ended
    // still has its seat.
    std::lock_guard lock(m_mutex);
    const auto found = m_addresses.find(ToConnectionId(connectionId));
    if (found == m_addresses.end())
        return std::nullopt;
    return found->second;
}

void SeatServer::HandOver(Inbound inbound)
{
    std::lock_guard lock(m_mutex);
    m_waiting.push_back(std::move(inbound));
    if (m_handOverPosted)
        return;
    m_handOverPosted = true;
    QMetaObject::invokeMethod(
        &m_windowThread, [this] { HandOverWaiting(); }, Qt::QueuedConnection);
}

void SeatServer::HandOverWaiting()
{
    std::vector<Inbound> batch;
    {
        std::lock_guard lock(m_mutex);
        const std::size_t count = std::min(m_waiting.size(), MaxBatch);
        batch.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            batch.push_back(std::move(m_waiting.front()));
            m_waiting.pop_front();
        }
        m_handOverPosted = !m_waiting.empty();
        if (m_handOverPosted)
            QMetaObject::invokeMethod(
                &m_windowThread, [this] { HandOverWaiting(); }, Qt::QueuedConnection);
    }
    if (batch.empty())
        return;
    m_messages->BeginSeatBatch();
    for (const Inbound& inbound : batch) {
        if (!inbound.close) {
            m_messages->OnSeatMessage(ToSeatId(inbound.id), inbound.command, inbound.body);
            continue;
        }
        m_closes->OnSeatClose(ToSeatId(inbound.id), inbound.ip);
        std::lock_guard lock(m_mutex);
        m_addresses.erase(inbound.id);
    }
    m_messages->EndSeatBatch();
    // Only now, with the batch's answers out, is the next frame of these seats read.
    for (const Inbound& inbound : batch) {
        if (!inbound.close)
            m_server->Resume(inbound.id);
    }
}

bool SeatServer::WithinBudget(ConnectionId id, double cost)
{
    QString ip;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_addresses.find(id);
        if (found == m_addresses.end())
            return true;
        ip = found->second.ip;
    }
    const std::chrono::milliseconds wait = m_budget.Take(ip, cost);
    if (wait.count() == 0)
        return true;
    m_server->Pause(id);
    m_server->Resume(id, wait);
    return false;
}

void SeatServer::OnAccept(ConnectionId id)
{
    const std::optional<PeerAddress> peer = m_server->RemoteAddress(id);
    {
        std::lock_guard lock(m_mutex);
        m_addresses[id] = peer ? SeatAddress{peer->ip, peer->port} : SeatAddress{};
    }
    auto connection = std::make_shared<SeatConnection>();
    m_server->SetExtra(id, connection);
    if (WithinBudget(id, AcceptCost))
        Announce(id, *connection);
}

void SeatServer::Announce(ConnectionId id, SeatConnection& connection)
{
    connection.announced = true;
    m_server->Pause(id);
    HandOver({id, false, MsgSeatConnected, QByteArray(SeatConnectedBody, sizeof SeatConnectedBody), {}});
}

void SeatServer::OnReceive(ConnectionId id, qsizetype available)
{
    const auto connection = std::static_pointer_cast<SeatConnection>(m_server->Extra(id));
    if (!connection) {
        // Nothing would ever take its bytes out of the buffer.
        m_server->Disconnect(id);
        return;
    }
    if (!connection->announced) {
        // Its accept waited for the address's budget.
        if (WithinBudget(id, AcceptCost))
            Announce(id, *connection);
        return;
    }
    FrameContext& context = connection->context;
    std::array<char, SeatFrameHeaderSize> header{};
    while (available >= context.needed()) {
        const qint32 step = context.needed();
        // A body gets a buffer of its own, which the sinks may keep; a header needs none.
        QByteArray body;
        char* bytes = header.data();
        if (context.state() == 0) {
            // The body is whole: it goes to the window thread only within the address's budget.
            if (!WithinBudget(id, FrameCost(step)))
                return;
            body = QByteArray(step, Qt::Uninitialized);
            bytes = body.data();
        }
        if (!m_server->Fetch(id, bytes, step))
            return; // the bytes stay buffered; the context keeps the last completed step
        available -= step;
        SeatFrameView frame;
        switch (context.Take(bytes, frame)) {
        case FrameContext::Step::HeaderRead:
            break;
        case FrameContext::Step::FrameComplete:
            m_server->MarkActive(id);
            if (frame.command == MsgSeatHello)
                m_server->MarkKnown(id);
            m_server->Pause(id);
            HandOver({id, false, frame.command, std::move(body), {}});
            return; // the rest waits until the window thread has handled this one
        case FrameContext::Step::BadLength:
            // Below 1 or above the cap: no later frame of this stream could be found again.
            m_server->Disconnect(id);
            return;
        }
    }
}

void SeatServer::FreeFrameContext(ConnectionId id)
{
    m_server->SetExtra(id, nullptr);
}

void SeatServer::OnClose(ConnectionId id)
{
    bool announced = false;
    if (const auto connection = std::static_pointer_cast<SeatConnection>(m_server->Extra(id)))
        announced = connection->announced;
    FreeFrameContext(id);
    if (announced) {
        QString ip;
        {
            std::lock_guard lock(m_mutex);
            const auto found = m_addresses.find(id);
            if (found != m_addresses.end())
                ip = found->second.ip;
        }
        HandOver({id, true, 0, {}, ip});
        return;
    }
    // Never announced: the window thread has nothing to forget.
    std::lock_guard lock(m_mutex);
    m_addresses.erase(id);
}
