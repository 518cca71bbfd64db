#include "tests/counter/support/LoopbackSeats.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QtEndian>

#include "common/protocol/MessageCatalogue.h"
#include "tests/support/WaitUntil.h"

LoopbackSeats::LoopbackSeats()
{
    // Port 0 lets the system choose; a Port of 0 afterwards makes IsListening false.
    m_server.Listen(*this, *this, QStringLiteral("127.0.0.1"), 0);
}

LoopbackSeats::~LoopbackSeats() = default;

void LoopbackSeats::OnSeatMessage(qint32 connectionId, qint32 command, const QByteArray&)
{
    if (command == MsgSeatConnected)
        m_connected.insert(connectionId);
}

void LoopbackSeats::OnSeatClose(qint32 connectionId, const QString&)
{
    m_closed.insert(connectionId);
}

std::optional<LoopbackSeats::Seat> LoopbackSeats::Connect()
{
    Seat seat;
    seat.socket = std::make_unique<QTcpSocket>();
    // The ids known before connecting tell the new seat's id apart from earlier ones.
    const std::set<qint32> before = m_connected;
    seat.socket->connectToHost(QHostAddress::LocalHost, m_server.Port());
    if (!seat.socket->waitForConnected(5000))
        return std::nullopt;
    if (!WaitUntil([&] { return m_connected.size() > before.size(); }, std::chrono::seconds(5)))
        return std::nullopt;
    // If several new ids appeared meanwhile, the largest one wins, as the set is ordered.
    for (qint32 id : m_connected) {
        if (!before.contains(id))
            seat.connectionId = id;
    }
    return seat;
}

bool LoopbackSeats::Disconnect(Seat& seat)
{
    // abort drops the connection at once, without flushing pending writes.
    seat.socket->abort();
    // The close is handed over while the connection is still being taken down: wait until it is gone too.
    return WaitUntil([&] { return m_closed.contains(seat.connectionId) && !m_server.AddressOf(seat.connectionId); },
                          std::chrono::seconds(5));
}

QByteArray LoopbackSeats::Read(QTcpSocket& socket, qsizetype size, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    QByteArray bytes;
    while (bytes.size() < size) {
        // Blocks only when nothing is buffered; a timeout stops early with the bytes read so far,
        // say 6 of 8.
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        bytes += socket.read(size - bytes.size());
    }
    return bytes;
}

bool LoopbackSeats::Quiet(QTcpSocket& socket, std::chrono::milliseconds time)
{
    // Bytes already buffered count as not quiet.
    return socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(time.count()));
}

QByteArray FrameBytes(qint32 command, const QByteArray& body)
{
    // An empty body becomes four zero bytes, so command 5 with no body gives the int32s 5, 4, 0 in
    // little-endian, 12 bytes.
    const QByteArray payload = body.isEmpty() ? QByteArray(4, '\0') : body;
    QByteArray frame(8, '\0');
    qToLittleEndian<qint32>(command, frame.data());
    qToLittleEndian<qint32>(qint32(payload.size()), frame.data() + 4);
    return frame + payload;
}
