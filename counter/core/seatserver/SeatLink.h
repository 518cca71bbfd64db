#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Where a seat's connection comes from.
struct SeatAddress
{
    QString ip; // dotted IPv4 text
    quint16 port = 0;
};

// The counter's way to its seats: what every sender and every seat-message handler is given. Window
// thread only.
class SeatLink
{
public:
    virtual ~SeatLink() = default;

    // Sends one frame (an empty body travels as four zero bytes) to a connection, header and body in one
    // gathered send. True only when the frame was queued to a connection that is still open; false for a
    // closed or unknown connection (a stale `CID`) or a body longer than a seat accepts. Nothing is retried.
    virtual bool SendToSeat(qint32 connectionId, qint32 command, const QByteArray& body) = 0;

    // The remote address of an open connection; nothing once it has closed.
    virtual std::optional<SeatAddress> AddressOf(qint32 connectionId) const = 0;
};
