#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "counter/core/seatserver/SeatSinks.h"

class Database;
class QueuedWrites;

// What else follows a seat going offline: the windows and services that show seats implement these, and
// main wires them in. Each may be left empty.
struct SeatCloseHooks
{
    // The chat window: when it is open and talks over this connection, it shows that the seat has left
    // and disables its input.
    std::function<void(qint32 connectionId)> chatWindowSeatClosed;
    // UpdateChatSeatState with the connection id, the IP and online = false.
    std::function<void(qint32 connectionId, const QString& ip)> chatSeatOffline;
    // The seat list's row of the seat at `ip` changed (it shows the seat offline or no longer).
    std::function<void(const QString& ip)> seatListChanged;
};

// OnSeatClose: the end of a seat's connection, on the window thread. Only the seat whose current
// connection (`computer.CID`) this was goes offline, with its open calls; the close of an older connection
// of a seat that has connected again changes nothing, so it never takes the live seat offline. The row is
// written through the connection's QueuedWrites, behind the seat's earlier writes, and the hooks run once it
// is committed. Database failures are not reported.
class SeatCloseHandler final : public SeatCloseSink
{
public:
    explicit SeatCloseHandler(Database& database);
    // Writes the closes that still wait for the database's lock: their hooks refer to this handler.
    ~SeatCloseHandler() override;
    SeatCloseHandler(const SeatCloseHandler&) = delete;
    SeatCloseHandler& operator=(const SeatCloseHandler&) = delete;

    void SetHooks(SeatCloseHooks hooks);

    void OnSeatClose(qint32 connectionId, const QString& ip) override;

private:
    // `offline`: the seat at `ip` was on this connection and is marked offline now. False on a failure.
    bool MarkSeatOffline(qint32 connectionId, const QString& ip, bool& offline);
    void SeatWentOffline(qint32 connectionId, const QString& ip);

    Database& m_database;
    std::weak_ptr<QueuedWrites> m_writes; // settled at the end, unless the database has gone first
    SeatCloseHooks m_hooks;
};
