#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QTimer>

#include "common/protocol/FrameCutter.h"
#include "platform/net/PullClient.h"
#include "seat/app/pages/ServerLink.h"

// The timers of the connection; tests shorten them.
struct SeatConnectionTimings final
{
    int tickMs = 1000;      // one step of the reconnect countdown
    int helloMs = 30000;    // the greeting while connected
    int countdownFrom = 20; // seconds between two attempts
};

// The seat's one connection to the counter: connects to the address of set.ini, greets the counter with the
// seat's name on connect and every 30 seconds, counts down to the next attempt after a loss, builds the
// outgoing frames and cuts the incoming stream into frames.
//
// Lives on the window thread. The socket's callbacks run on a worker thread and hand the connect, each
// frame and the close to the window thread in order and synchronously (a blocking queued call); the worker
// waits until the window thread has dealt with them.
class SeatConnection final : public QObject, public ServerLink, private PullClientListener
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeatConnection)

public:
    SeatConnection(QString seatName, SeatConnectionTimings timings = {}, QObject* parent = nullptr);
    // Ends the connection; nothing is sent to the counter.
    ~SeatConnection() override;

    // The first attempt, to `server` (shown on the disconnected panel) and `port`.
    void StartNetwork(const QString& server, quint16 port);
    // One attempt; also the panel's reconnect button. Does nothing while an attempt or a connection is
    // under way.
    void ConnectToServer();
    void ReconnectTick();
    void HelloTick();

    bool SendPacket(qint32 command, const QByteArray& body) override;
    bool IsConnected() const override { return m_connected; }

    const QString& ServerAddress() const { return m_server; }
    quint16 ServerPort() const { return m_port; }
    // The reconnect button's caption and the status line of the disconnected panel.
    const QString& ReconnectCaption() const { return m_caption; }
    const QString& StatusText() const { return m_status; }
    int ReconnectCountdown() const { return m_countdown; }
    bool CountdownRunning() const { return m_tickTimer.isActive(); }

signals:
    // The panel shows while not connected.
    void ConnectedChanged(bool connected);
    // Caption of the reconnect button or the panel's status text changed.
    void PanelChanged();
    // A frame of the counter (its command and body), on the window thread.
    void InboundServerFrame(qint32 command, const QByteArray& body);

private:
    // Worker-thread side.
    void OnConnect() override;
    void OnReceive(qsizetype available) override;
    void OnClose() override;

    // Window-thread side.
    void OnServerConnected();
    void OnServerClosed();
    void OnBadFrame();
    void SetCaption(const QString& caption);
    void ShowDisconnected();

    QString m_seatName;
    SeatConnectionTimings m_timings;
    QString m_server;
    quint16 m_port = 0;
    bool m_connected = false;
    bool m_attempting = false;
    bool m_ending = false;
    int m_countdown = 0;
    QString m_caption;
    QString m_status;
    QTimer m_tickTimer;
    QTimer m_helloTimer;
    FrameCutter m_cutter; // used by the worker thread while a connection receives
    std::unique_ptr<PullClient> m_client;
};
