#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "common/protocol/FrameCutter.h"
#include "common/protocol/SeatFrame.h"

// The counter's side of the seat protocol for tests: listens on 127.0.0.1 with a port the system chooses,
// records every frame a seat sends and sends frames or raw bytes back. Runs on the test's thread.
class TestCounter final : public QObject
{
    Q_OBJECT

public:
    TestCounter();
    ~TestCounter() override;

    quint16 Port() const { return m_server.serverPort(); }
    int Connections() const { return m_connections; }
    bool Connected() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

    // Waits until `count` connections have been accepted since the start.
    bool WaitForConnections(int count, int timeoutMs = 5000);
    // Waits until at least `count` frames arrived on the current connection.
    bool WaitForFrames(int count, int timeoutMs = 5000);
    bool WaitForDisconnect(int timeoutMs = 5000);

    // Frames and bytes of the current connection (reset by each new one).
    const QList<SeatFrame>& Frames() const { return m_frames; }
    QList<SeatFrame> FramesOf(qint32 command) const;
    const QByteArray& Received() const { return m_received; }
    void ClearReceived();

    void Send(qint32 command, const QByteArray& body);
    void SendRaw(const QByteArray& bytes);
    void DropConnection();

private:
    void OnNewConnection();
    void OnReadyRead();

    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    FrameCutter m_cutter;
    QList<SeatFrame> m_frames;
    QByteArray m_received;
    int m_connections = 0;
};
