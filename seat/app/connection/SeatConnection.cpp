#include "seat/app/connection/SeatConnection.h"

#include <QMetaObject>

#include "common/protocol/FrameContext.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatFrame.h"
#include "platform/net/AsioPullClient.h"

SeatConnection::SeatConnection(QString seatName, SeatConnectionTimings timings, QObject* parent)
    : QObject(parent)
    , m_seatName(std::move(seatName))
    , m_timings(timings)
    , m_caption(QStringLiteral("重连"))
    , m_cutter(MaxFrameLengthFromCounter)
    , m_client(std::make_unique<AsioPullClient>(static_cast<PullClientListener&>(*this)))
{
    // The timers keep the names the window template gives them.
    m_tickTimer.setObjectName(QStringLiteral("时钟1"));
    m_helloTimer.setObjectName(QStringLiteral("时钟4"));
    m_tickTimer.setInterval(m_timings.tickMs);
    connect(&m_tickTimer, &QTimer::timeout, this, &SeatConnection::ReconnectTick);
    m_helloTimer.setInterval(m_timings.helloMs);
    connect(&m_helloTimer, &QTimer::timeout, this, &SeatConnection::HelloTick);
    m_helloTimer.start();
}

SeatConnection::~SeatConnection()
{
    // Stop delivers the calls of a worker that waits for this thread, so it can finish; what they bring
    // is dropped.
    m_ending = true;
    m_client->Stop();
}

void SeatConnection::StartNetwork(const QString& server, quint16 port)
{
    m_server = server;
    m_port = port;
    m_cutter.Reset();
    if (m_client->Start(m_server, m_port)) {
        m_attempting = true;
    } else {
        // The countdown is still 0 here, so this first tick tries again at once.
        ShowDisconnected();
        ReconnectTick();
        m_tickTimer.start();
    }
    m_countdown = m_timings.countdownFrom;
}

void SeatConnection::ConnectToServer()
{
    // Only one attempt at a time, judged by the connection itself.
    if (m_attempting || m_connected || m_ending)
        return;
    SetCaption(QStringLiteral("连接中"));
    m_status.clear();
    m_countdown = m_timings.countdownFrom;
    m_cutter.Reset();
    if (m_client->Start(m_server, m_port)) {
        m_attempting = true;
    } else {
        m_status = QStringLiteral("连接失败!");
        ShowDisconnected();
        if (!m_tickTimer.isActive())
            m_tickTimer.start();
    }
    SetCaption(QStringLiteral("连接"));
}

void SeatConnection::ReconnectTick()
{
    SetCaption(QStringLiteral("重连(") + QString::number(m_countdown) + QStringLiteral("s)"));
    if (m_countdown == 0) {
        m_countdown = m_timings.countdownFrom;
        m_tickTimer.stop();
        ConnectToServer();
    }
    --m_countdown;
}

void SeatConnection::HelloTick()
{
    if (m_connected)
        SendPacket(MsgSeatHello, TextBody(m_seatName));
}

bool SeatConnection::SendPacket(qint32 command, const QByteArray& body)
{
    const EncodedSeatFrame frame = EncodeSeatFrame(command, body);
    return m_client->SendParts({frame.header, frame.body});
}

void SeatConnection::OnConnect()
{
    QMetaObject::invokeMethod(this, &SeatConnection::OnServerConnected, Qt::BlockingQueuedConnection);
}

void SeatConnection::OnReceive(qsizetype available)
{
    QByteArray chunk(available, Qt::Uninitialized);
    if (!m_client->Fetch(chunk.data(), available))
        return;
    const bool fine = m_cutter.Feed(chunk, [this](const SeatFrameView& frame) {
        const qint32 command = frame.command;
        const QByteArray body(frame.body.data(), frame.body.size());
        QMetaObject::invokeMethod(
            this,
            [this, command, &body] {
                if (!m_ending)
                    emit InboundServerFrame(command, body);
            },
            Qt::BlockingQueuedConnection);
    });
    // A length below 1 or above the cap: the stream cannot be trusted any more. The client is stopped
    // from the window thread once this callback has returned.
    if (!fine)
        QMetaObject::invokeMethod(this, &SeatConnection::OnBadFrame, Qt::QueuedConnection);
}

void SeatConnection::OnClose()
{
    QMetaObject::invokeMethod(this, &SeatConnection::OnServerClosed, Qt::BlockingQueuedConnection);
}

void SeatConnection::OnServerConnected()
{
    if (m_ending)
        return;
    m_connected = true;
    m_tickTimer.stop();
    emit ConnectedChanged(true);
    SendPacket(MsgSeatHello, TextBody(m_seatName));
}

void SeatConnection::OnServerClosed()
{
    m_attempting = false;
    if (m_ending)
        return;
    ShowDisconnected();
    m_tickTimer.start();
    ReconnectTick();
}

void SeatConnection::OnBadFrame()
{
    if (m_ending)
        return;
    // Stop waits for the worker threads, serving their calls to this thread meanwhile; the close arrives as
    // OnServerClosed, which starts the countdown.
    m_client->Stop();
}

void SeatConnection::SetCaption(const QString& caption)
{
    m_caption = caption;
    emit PanelChanged();
}

void SeatConnection::ShowDisconnected()
{
    if (!m_connected) {
        emit PanelChanged();
        return;
    }
    m_connected = false;
    emit ConnectedChanged(false);
}
