/*
 * Builds outgoing frames by first turning the body into its wire form and then writing the header
 * from it.
 */
#include "common/protocol/SeatFrame.h"

#include <limits>

#include <QtEndian>

QByteArray WireBody(const QByteArray& body)
{
    if (body.isEmpty())
        return QByteArray(4, '\0');
    return body;
}

EncodedSeatFrame EncodeSeatFrame(qint32 command, const QByteArray& body)
{
    EncodedSeatFrame frame{QByteArray(SeatFrameHeaderSize, Qt::Uninitialized), WireBody(body)};
    Q_ASSERT(frame.body.size() <= std::numeric_limits<qint32>::max());
    qToLittleEndian<qint32>(command, frame.header.data());
    // The length comes from the wire body, so an empty body is announced as 4, never 0, which a
    // receiving FrameContext would refuse as BadLength.
    qToLittleEndian<qint32>(static_cast<qint32>(frame.body.size()), frame.header.data() + 4);
    return frame;
}

QByteArray SeatFrameBytes(qint32 command, const QByteArray& body)
{
    const EncodedSeatFrame frame = EncodeSeatFrame(command, body);
    return frame.header + frame.body;
}
