#pragma once

#include <QByteArray>
#include <QString>

// What the seat server hands to the window thread. Each call runs on the window thread while the
// connection's worker thread waits for it, one call at a time; a connection's calls come in stream order:
// MsgSeatConnected first, then its frames, then its close.

// Receives every frame from a seat, and MsgSeatConnected (body 01 01 01 01) for each new connection.
class SeatMessageSink
{
public:
    virtual ~SeatMessageSink() = default;
    virtual void OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray& body) = 0;
};

// Receives the end of each connection, with the connection's remote IP.
class SeatCloseSink
{
public:
    virtual ~SeatCloseSink() = default;
    virtual void OnSeatClose(qint32 connectionId, const QString& ip) = 0;
};
