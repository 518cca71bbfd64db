/*
 * A loopback server playing the counter. It keeps only the newest accepted socket and cuts its
 * byte stream into frames with a `FrameCutter` capped at `MaxFrameLengthFromSeat`. Each accept
 * resets the cutter, the frames and the raw bytes, while `m_connections` counts every accept. The
 * `Wait*` methods spin the event loop until a condition holds, so tests see frames without fixed
 * sleeps.
 */
#include "tests/seat/app/TestCounter.h"

#include <QHostAddress>

#include "common/protocol/FrameContext.h"
#include "tests/support/WaitUntil.h"

TestCounter::TestCounter() : m_cutter(MaxFrameLengthFromSeat)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestCounter::OnNewConnection);
    // Port 0 lets the system pick a free port, and `Port()` reads it back for the seat's set.ini.
    m_server.listen(QHostAddress::LocalHost, 0);
}

TestCounter::~TestCounter()
{
    if (m_socket)
        m_socket->abort();
}

void TestCounter::OnNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // A newer connection replaces the older one, which is aborted. The cutter is reset so a
        // partial frame from the old stream cannot prefix the new one.
        if (m_socket)
            m_socket->abort();
        m_socket = socket;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_cutter.Reset();
        m_frames.clear();
        m_received.clear();
        ++m_connections;
        connect(socket, &QTcpSocket::readyRead, this, &TestCounter::OnReadyRead);
        // The socket deletes itself once disconnected. The `QPointer` `m_socket` then reads null,
        // so `Connected()` turns false.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestCounter::OnReadyRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    // A `readyRead` still queued from a replaced socket is ignored.
    if (socket != m_socket)
        return;
    const QByteArray bytes = socket->readAll();
    m_received += bytes;
    m_cutter.Feed(bytes, [this](const SeatFrameView& frame) {
        // The body is copied into an owned `QByteArray`, so stored frames do not depend on the
        // view.
        m_frames.append({frame.command, QByteArray(frame.body.data(), frame.body.size())});
    });
}

bool TestCounter::WaitForConnections(int count, int timeoutMs)
{
    // It also requires a live socket, so a connection accepted and already dropped does not count
    // as ready.
    return WaitUntil([&] { return m_connections >= count && Connected(); }, std::chrono::milliseconds(timeoutMs));
}

bool TestCounter::WaitForFrames(int count, int timeoutMs)
{
    return WaitUntil([&] { return m_frames.size() >= count; }, std::chrono::milliseconds(timeoutMs));
}

bool TestCounter::WaitForDisconnect(int timeoutMs)
{
    return WaitUntil([&] { return !Connected(); }, std::chrono::milliseconds(timeoutMs));
}

QList<SeatFrame> TestCounter::FramesOf(qint32 command) const
{
    QList<SeatFrame> found;
    for (const SeatFrame& frame : m_frames) {
        if (frame.command == command)
            found.append(frame);
    }
    return found;
}

void TestCounter::ClearReceived()
{
    m_frames.clear();
    m_received.clear();
}

void TestCounter::Send(qint32 command, const QByteArray& body)
{
    SendRaw(SeatFrameBytes(command, body));
}

void TestCounter::SendRaw(const QByteArray& bytes)
{
    // With no current connection, the bytes are dropped without error.
    if (!m_socket)
        return;
    m_socket->write(bytes);
    m_socket->flush();
}

void TestCounter::DropConnection()
{
    // This is a graceful close, unlike `abort`; the `disconnected` signal then schedules the
    // socket's deletion.
    if (m_socket)
        m_socket->disconnectFromHost();
}
