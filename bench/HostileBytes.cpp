#include "bench/HostileBytes.h"

#include <QtEndian>

#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatFrame.h"

QByteArray HostileBytes(int kind, std::mt19937& random)
{
    switch (kind) {
    case Garbage: {
        QByteArray bytes(int(random() % 4096) + 1, Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random());
        return bytes;
    }
    case BadLength: {
        static const qint32 lengths[] = {0, -1, -100000, MaxFrameLengthFromSeat + 1, 0x7fffff00};
        QByteArray bytes = SeatFrameBytes(MsgCallWaiter, "x");
        qToLittleEndian<qint32>(lengths[random() % 5], bytes.data() + 4);
        return bytes;
    }
    case HugeFrames: { // the largest body the counter takes, as a text message; made once, shared
        static const QByteArray huge = SeatFrameBytes(MsgText, QByteArray(MaxFrameLengthFromSeat, 'A'));
        return huge;
    }
    case NeverReads: // requests whose answers pile up unread
        return SeatFrameBytes(random() % 2 ? MsgGoods : MsgSongList, QByteArray(4, '\0'));
    case CutMidFrame:
        return SeatFrameBytes(MsgCallWaiter, QByteArray(200, 'x')).left(8 + int(random() % 100));
    default: // one byte at a time of a genuine-looking hello
        return SeatFrameBytes(MsgSeatHello, "SLOW-PC");
    }
}
