#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <QObject>
#include <QString>

#include "common/protocol/FrameContext.h"
#include "counter/core/seatserver/AddressBudget.h"
#include "counter/core/seatserver/SeatLink.h"
#include "counter/core/seatserver/SeatSinks.h"
#include "platform/net/AsioPullServer.h"
#include "platform/net/PullServer.h"

class SettingsStore;

// What the counter holds at most for its seats. A café has up to 1,000 seats; the rest of the room is for
// seats that reconnect while their old connection is still being closed.
struct SeatServerLimits
{
    // A seat says hello every 30 seconds; a connection without a whole frame for twice that is dead or
    // hostile, and holds its descriptor and buffer for nothing.
    static constexpr std::chrono::seconds DefaultIdleTimeout{60};
    static constexpr int DefaultMaxConnections = 4000;
    // Several goods pictures for every seat at once still fit; seats that stop reading do not grow it.
    static constexpr qint64 DefaultMaxQueuedBytes = 64 * 1024 * 1024;
    // A seat needs one connection; the others are for reconnects while its old connection is being closed.
    static constexpr int DefaultMaxPerAddress = 4;
    // Frames not yet whole, over all connections: far below a counter PC's memory however many peers send
    // part of a large frame and stop.
    static constexpr qint64 DefaultMaxReceivedBytes = 256 * 1024 * 1024;
    // One address: a seat's largest frame with the buffer's growth fits, a second one of them does not.
    static constexpr qint64 DefaultMaxReceivedPerAddress = 2 * MaxFrameLengthFromSeat + 256 * 1024;

    static PullServerLimits Defaults()
    {
        return {DefaultMaxConnections,
                DefaultIdleTimeout,
                DefaultMaxQueuedBytes,
                DefaultMaxPerAddress,
                DefaultMaxReceivedBytes,
                DefaultMaxReceivedPerAddress};
    }
};

// The counter's end of the seat protocol. It accepts the seats' connections on worker threads, cuts each
// connection's stream into frames with its own FrameContext, and hands MsgSeatConnected, every frame and
// every close to the window thread in each connection's order. A connection has at most one of them waiting
// for the window thread: nothing more is read from it until the window thread has handled it, so a busy
// window thread slows the seats down through TCP instead of queueing, and a connection's excess waits in
// that connection. What arrived together is handed over as one batch (see SeatMessageSink). The work one
// address may put on the window thread is bounded by an AddressBudget. A frame whose length is
// below 1 or above MaxFrameLengthFromSeat closes that connection only, and so do the limits: no whole frame
// within the idle time, the oldest of an address over its own limit, the one that never sent a whole frame or
// idled the longest when all places are taken, the most bytes queued when all seats together have too many,
// or the most bytes of unfinished frames when all connections or one address hold too many. A connection that
// said hello (MsgSeatHello) is known to the server: it is closed last when places run out, and never for
// unfinished frames. Connection ids count up from 1 and are never given twice in a run.
class SeatServer final : public SeatLink, private PullServerListener
{
public:
    // Made on the window thread: that is the thread the sinks are called on.
    explicit SeatServer(PullServerLimits limits = SeatServerLimits::Defaults());
    // Ends every connection, each with its close handed to the close sink, and joins the worker threads.
    ~SeatServer() override;
    Q_DISABLE_COPY_MOVE(SeatServer)

    // Listens on an IPv4 address ("0.0.0.0" for all) and port (0: the system picks one, see Port) and hands
    // everything over to the sinks, which must outlive the server. False when the address is no address,
    // the port cannot be opened or the server listens already.
    bool Listen(SeatMessageSink& messages, SeatCloseSink& closes, const QString& address, quint16 port);
    // The port listened on; 0 before Listen succeeded.
    quint16 Port() const;

    bool SendToSeat(qint32 connectionId, qint32 command, const QByteArray& body) override;
    std::optional<SeatAddress> AddressOf(qint32 connectionId) const override;

private:
    void OnAccept(ConnectionId id) override;
    void OnReceive(ConnectionId id, qsizetype available) override;
    void OnClose(ConnectionId id) override;
    struct SeatConnection;
    // Lets go of the connection's state with its FrameContext when it has one (at its close).
    void FreeFrameContext(ConnectionId id);
    // Hands MsgSeatConnected over and marks the connection announced.
    void Announce(ConnectionId id, SeatConnection& connection);
    // What waits for the window thread: a frame (MsgSeatConnected for an accept) or a close.
    struct Inbound
    {
        ConnectionId id = 0;
        bool close = false;
        qint32 command = 0;
        QByteArray body;
        QString ip; // of a close
    };
    void HandOver(Inbound inbound);
    // On the window thread: one batch of what is waiting.
    void HandOverWaiting();
    // Whether the address may put `cost` more on the window thread now; otherwise the connection waits.
    bool WithinBudget(ConnectionId id, double cost);

    QObject m_windowThread; // the hand-overs run in its thread
    SeatMessageSink* m_messages = nullptr;
    SeatCloseSink* m_closes = nullptr;
    AddressBudget m_budget;

    mutable std::mutex m_mutex; // guards what follows
    std::deque<Inbound> m_waiting;
    bool m_handOverPosted = false;
    // Every connection's address, from its accept until the window thread has handled its close.
    std::unordered_map<ConnectionId, SeatAddress> m_addresses;

    std::unique_ptr<PullServer> m_server; // last: it stops first
};

// A connection's own state, from accept to close: read and changed by its callbacks only.
struct SeatServer::SeatConnection
{
    FrameContext context{MaxFrameLengthFromSeat};
    bool announced = false; // MsgSeatConnected handed over: its close is handed over too
};

// How StartSeatServer listens. The program keeps the defaults.
struct SeatServerStartOptions
{
    QString address = QStringLiteral("0.0.0.0");
    // Used instead of the port from server.ini (tests give 0: a port the system picks).
    std::optional<quint16> port;
};

// The port of a "[custom] prot" text: its leading whole number (blanks skipped; no number reads as 0) cut to
// its low 16 bits, and DefaultSeatPort when those are 0. So "", "0" and "65536" give 20166.
quint16 SeatPortFromText(const QString& text);

// The text shown when the seat server cannot listen on `port`.
QString SeatServerFailureText(quint16 port);

// Starts the seat server on the address and the port of the settings file. Returns nothing when it listens;
// when the port cannot be opened, SeatServerFailureText of that port, which the start-up shows before it
// ends the process with a non-zero status. The server itself shows nothing: it needs no widgets.
std::optional<QString> StartSeatServer(SeatServer& server,
                                       SeatMessageSink& messages,
                                       SeatCloseSink& closes,
                                       const SettingsStore& settings,
                                       const SeatServerStartOptions& options = {});
