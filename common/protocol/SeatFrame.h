#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One unit of the seat protocol: int32 LE `command`, int32 LE `length`, then `length` body bytes.
// No padding, delimiter, checksum or version; frames follow each other directly on the stream.

inline constexpr qsizetype SeatFrameHeaderSize = 8;

struct SeatFrame final
{
    qint32 command = 0;
    QByteArray body;

    bool operator==(const SeatFrame&) const = default;
};

// A frame whose body lies in a buffer owned by someone else (valid only as long as that buffer).
struct SeatFrameView final
{
    qint32 command = 0;
    QByteArrayView body;
};

// The two buffers of one gathered send, header first.
struct EncodedSeatFrame final
{
    QByteArray header;
    QByteArray body;
};

// The body as it travels: an empty body becomes four zero bytes, so no frame has a body below one byte.
QByteArray WireBody(const QByteArray& body);

// Header and wire body of a frame. `body` must be shorter than 2 GiB (the length field is an int32).
EncodedSeatFrame EncodeSeatFrame(qint32 command, const QByteArray& body);

// Header and wire body joined into one buffer.
QByteArray SeatFrameBytes(qint32 command, const QByteArray& body);
