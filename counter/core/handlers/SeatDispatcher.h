#pragma once

#include <functional>
#include <map>

#include <QByteArray>
#include <QString>

#include "counter/core/seatserver/SeatSinks.h"

class SeatLink;

// One message from a seat as its handler gets it.
struct SeatMessage
{
    qint32 connectionId = 0;
    qint32 command = 0;
    QByteArray body;
    QString ip; // the connection's remote address: the seat's key in `computer` and `call`
    quint16 port = 0;
};

using SeatMessageHandler = std::function<void(const SeatMessage& message)>;

// OnSeatMessage, the counter's dispatcher of seat messages: it finds out which seat sent a message and calls
// the handler registered for its command. Only the numbers a seat sends to the counter (0 to 7, 100 and 102)
// and MsgSeatConnected (111) take handlers; every other number, and a number without a handler yet, is
// ignored. Window thread only.
class SeatDispatcher final : public SeatMessageSink
{
public:
    // `link` gives the address of each message's connection.
    explicit SeatDispatcher(const SeatLink& link);

    // True for the numbers that take a handler.
    static bool IsSeatCommand(qint32 command);

    // Sets (or with an empty handler removes) the handler of `command`; false for a number that takes none.
    bool SetHandler(qint32 command, SeatMessageHandler handler);

    // Looks up the connection's address and calls the handler of `command` with the message. A message
    // whose connection has gone already is ignored: a seat is known only by its address.
    void OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray& body) override;

    // What runs around each batch of messages that arrived together (the group commit of their requests).
    void SetBatchHooks(std::function<void()> begin, std::function<void()> end);
    void BeginSeatBatch() override;
    void EndSeatBatch() override;

private:
    std::function<void()> m_beginBatch;
    std::function<void()> m_endBatch;
    const SeatLink& m_link;
    std::map<qint32, SeatMessageHandler> m_handlers;
};
