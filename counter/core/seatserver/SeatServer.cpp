#include "counter/core/seatserver/SeatServer.h"

#include <array>
#include <utility>

#include <QMetaObject>

#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"
#include "platform/net/AsioPullServer.h"

namespace {

// A connection's own state, from accept to close.
struct SeatConnection
{
    FrameContext context{MaxFrameLengthFromSeat};
};

// The counter keeps connection ids as int32 (in `CID` and on the window thread). The server's ids count up
// from 1 as unsigned numbers; the conversion is one to one both ways, so no id is ever given twice.
qint32 ToSeatId(ConnectionId id)
{
    return static_cast<qint32>(id);
}

// Every hand-over holds its worker until the window thread has run it, so the workers bound how many seats'
// frames wait at once; accepts have a thread of their own and never wait for them.
constexpr int WorkerThreads = 4;

// Frames of one connection handed over in one turn: one, so that a seat that sends many at once (or a
// flood) takes turns with the other seats instead of holding a worker, and the window thread, for all of
// them. Its frames still come in their order.
constexpr int FramesPerTurn = 1;

ConnectionId ToConnectionId(qint32 id)
{
    return static_cast<ConnectionId>(id);
}

} // namespace

SeatServer::SeatServer(PullServerLimits limits)
    : m_server(std::make_unique<AsioPullServer>(static_cast<PullServerListener&>(*this), WorkerThreads, limits))
{
}

SeatServer::~SeatServer()
{
    // While it waits, Stop keeps serving the hand-overs of the closes it causes.
    m_server->Stop();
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
    const std::optional<PeerAddress> peer = m_server->RemoteAddress(ToConnectionId(connectionId));
    if (!peer)
        return std::nullopt;
    return SeatAddress{peer->ip, peer->port};
}

template <typename Work> void SeatServer::HandOver(Work&& work)
{
    // The worker thread waits until the window thread has run the work: frames are handled one at a
    // time, in order, and a slow window thread slows the seats down through TCP instead of queueing.
    QMetaObject::invokeMethod(&m_windowThread, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}

void SeatServer::HandOverFrame(ConnectionId id, qint32 command, const QByteArray& body)
{
    HandOver([this, id, command, &body] { m_messages->OnSeatMessage(ToSeatId(id), command, body); });
}

void SeatServer::OnAccept(ConnectionId id)
{
    m_server->SetExtra(id, std::make_shared<SeatConnection>());
    HandOverFrame(id, MsgSeatConnected, QByteArray(SeatConnectedBody, sizeof SeatConnectedBody));
}

void SeatServer::OnReceive(ConnectionId id, qsizetype available)
{
    const auto connection = std::static_pointer_cast<SeatConnection>(m_server->Extra(id));
    if (!connection) {
        // Nothing would ever take its bytes out of the buffer.
        m_server->Disconnect(id);
        return;
    }
    FrameContext& context = connection->context;
    std::array<char, SeatFrameHeaderSize> header{};
    int handedOver = 0;
    while (available >= context.needed()) {
        if (handedOver == FramesPerTurn) {
            m_server->Defer(id);
            return;
        }
        const qint32 step = context.needed();
        // A body gets a buffer of its own, which the sinks may keep; a header needs none.
        QByteArray body;
        char* bytes = header.data();
        if (context.state() == 0) {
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
            HandOverFrame(id, frame.command, body);
            ++handedOver;
            break;
        case FrameContext::Step::BadLength:
            // Below 1 or above the cap: no later frame of this stream could be found again.
            m_server->Disconnect(id);
            return;
        }
    }
}

void SeatServer::OnClose(ConnectionId id)
{
    const std::optional<PeerAddress> peer = m_server->RemoteAddress(id);
    const QString ip = peer ? peer->ip : QString();
    HandOver([this, id, &ip] { m_closes->OnSeatClose(ToSeatId(id), ip); });
    m_server->SetExtra(id, nullptr);
}
