#pragma once

#include <QByteArray>
#include <QString>

// What the seat server hands to the window thread, one call at a time, in batches of what arrived together
// (BeginSeatBatch, the calls, EndSeatBatch); a connection's calls come in stream order: MsgSeatConnected
// first, then its frames, then its close. Nothing more is read from a connection until the batch that
// holds its last call has ended.

// Receives every frame from a seat, and MsgSeatConnected (body 01 01 01 01) for each new connection.
class SeatMessageSink
{
public:
    virtual ~SeatMessageSink() = default;
    virtual void OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray& body) = 0;
    // Around the messages and closes that arrived together and are handed over in one go: what they store
    // may be committed once, at the end (group commit).
    virtual void BeginSeatBatch() {}
    virtual void EndSeatBatch() {}
};

// Receives the end of each connection, with the connection's remote IP.
class SeatCloseSink
{
public:
    virtual ~SeatCloseSink() = default;
    virtual void OnSeatClose(qint32 connectionId, const QString& ip) = 0;
};
