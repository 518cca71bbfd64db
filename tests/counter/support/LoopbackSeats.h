#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <set>

#include <QByteArray>
#include <QString>

#include "counter/core/seatserver/SeatServer.h"

class QTcpSocket;

// The counter's real seat server on 127.0.0.1 with a port of the system's choosing, and test seats that
// connect to it. The server's hand-overs run on the calling thread (the tests' window thread) while the
// fixture waits for them.
class LoopbackSeats final : private SeatMessageSink, private SeatCloseSink
{
public:
    LoopbackSeats();
    ~LoopbackSeats() override;
    LoopbackSeats(const LoopbackSeats&) = delete;
    LoopbackSeats& operator=(const LoopbackSeats&) = delete;

    bool IsListening() const { return m_server.Port() != 0; }
    SeatServer& Server() { return m_server; }

    // A seat connected and announced to the server, with its connection id.
    struct Seat
    {
        std::unique_ptr<QTcpSocket> socket;
        qint32 connectionId = 0;
    };
    std::optional<Seat> Connect();
    // Closes a seat's socket and waits until the server has handed the close over.
    bool Disconnect(Seat& seat);

    // Exactly `size` bytes from the seat's socket, or what came before the time ran out.
    static QByteArray
    Read(QTcpSocket& socket, qsizetype size, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True when nothing arrives at the seat within the time.
    static bool Quiet(QTcpSocket& socket, std::chrono::milliseconds time = std::chrono::milliseconds(200));

private:
    void OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray& body) override;
    void OnSeatClose(qint32 connectionId, const QString& ip) override;

    SeatServer m_server;
    std::set<qint32> m_connected;
    std::set<qint32> m_closed;
};

// The frame bytes of a command with a body (the empty body as four zero bytes).
QByteArray FrameBytes(qint32 command, const QByteArray& body = {});
