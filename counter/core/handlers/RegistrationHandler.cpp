#include "counter/core/handlers/RegistrationHandler.h"

#include <memory>
#include <optional>
#include <utility>

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/settings/SettingsStore.h"
#include "counter/core/handlers/AutoRemark.h"
#include "counter/core/handlers/MarqueeHtml.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"
#include "platform/database/QueuedWrites.h"

RegistrationHandler::RegistrationHandler(const RequestHandlerContext& context,
                                         MacLookup macOf,
                                         std::function<NoticeTexts()> noticeTexts)
    : m_context(context)
    , m_writes(context.database.QueuedHandle())
    , m_macOf(std::move(macOf))
    , m_noticeTexts(std::move(noticeTexts))
{
}

RegistrationHandler::~RegistrationHandler()
{
    if (const std::shared_ptr<QueuedWrites> writes = m_writes.lock())
        writes->Settle();
}

void RegistrationHandler::Register(SeatDispatcher& dispatcher)
{
    dispatcher.SetHandler(MsgSeatConnected, [this](const SeatMessage& message) {
        RegisterSeatConnection(message.connectionId, message.ip, message.port);
    });
    dispatcher.SetHandler(MsgSeatHello, [this](const SeatMessage& message) {
        RegisterSeatName(message.connectionId, message.ip, SeatTextAt(message.body, 0, SeatHostNameLimit));
    });
}

void RegistrationHandler::SetSeatListChanged(std::function<void(const QString& ip)> seatListChanged)
{
    m_seatListChanged = std::move(seatListChanged);
}

void RegistrationHandler::SetSeatConnected(std::function<void(qint32, const QString&)> seatConnected)
{
    m_seatConnected = std::move(seatConnected);
}

void RegistrationHandler::RegisterSeatConnection(qint32 connectionId, const QString& ip, quint16 port)
{
    const QDateTime now = m_context.clock.Now();
    // A failed look-up says nothing about the seat's card: the MAC known from an earlier connection stays.
    const std::optional<QString> found = m_macOf ? m_macOf(ip) : std::nullopt;
    const bool macKnown = found.has_value();
    const QString mac = found.value_or(QString());
    // The row is looked up when the write runs, behind the seat's earlier writes still waiting for the lock:
    // a seat that reconnects meanwhile must not get a second row.
    const auto write = [&database = m_context.database, connectionId, ip, port, macKnown, mac, now] {
        const std::optional<RecordSet> rows =
            database.Query(QStringLiteral("SELECT ID FROM computer WHERE ip=? LIMIT 1"), {ip});
        if (!rows)
            return false;
        if (rows->IsEmpty())
            return database.Execute(
                QStringLiteral("INSERT INTO computer (online,port,ip,mac,CID,tim) VALUES (1,?,?,?,?,?)"),
                {int(port), ip, mac, connectionId, now});
        if (macKnown)
            return database.Execute(QStringLiteral("UPDATE computer SET CID=?,online=1,tim=?,mac=?,port=? WHERE ip=?"),
                                    {connectionId, now, mac, int(port), ip});
        return database.Execute(QStringLiteral("UPDATE computer SET CID=?,online=1,tim=?,port=? WHERE ip=?"),
                                {connectionId, now, int(port), ip});
    };
    // The buttons do not depend on the row: the seat gets them at once, also while the row waits.
    m_context.seats.SendToSeat(
        connectionId, MsgCallButtons, TextBody(m_context.settings.ReadSetting(Setting::Callhjlx)));
    m_context.database.Queued().Add({
        .write = write,
        .committed =
            [this, connectionId, ip] {
                SeatListChanged(ip);
                if (m_seatConnected)
                    m_seatConnected(connectionId, ip);
            },
        .failed = {},
    });
}

void RegistrationHandler::RegisterSeatName(qint32 connectionId, const QString& ip, const QString& hostName)
{
    const SettingsStore& settings = m_context.settings;
    const std::optional<QString> remark =
        AutoRemark(settings.ReadSetting(Setting::Autonote), settings.ReadSetting(Setting::Autonotes), ip, hostName);
    // The host name comes from the seat: it is a value, never part of the statement. A row that already
    // holds these values is left alone, and then the seat list has nothing new to show: a thousand seats
    // say hello every 30 seconds, nearly always with the same name. The hello's connection becomes the row's
    // connection: the online flag follows the connection that spoke last, and only its close clears it.
    auto changed = std::make_shared<bool>(false);
    const bool withRemark = remark.has_value();
    const QString note = remark.value_or(QString());
    const auto write = [&database = m_context.database, connectionId, ip, hostName, withRemark, note, changed] {
        const bool written =
            withRemark
                ? database.Execute(QStringLiteral("UPDATE computer SET nam=?,note=?,online=1,CID=? WHERE ip=? AND "
                                                  "(nam IS NOT ? OR note IS NOT ? OR online IS NOT 1 OR CID IS NOT ?)"),
                                   {hostName, note, connectionId, ip, hostName, note, connectionId})
                : database.Execute(QStringLiteral("UPDATE computer SET nam=?,online=1,CID=? WHERE ip=? AND "
                                                  "(nam IS NOT ? OR online IS NOT 1 OR CID IS NOT ?)"),
                                   {hostName, connectionId, ip, hostName, connectionId});
        *changed = written && database.ChangedRows() > 0;
        return written;
    };
    m_context.database.Queued().Add({
        .write = write,
        .committed =
            [this, ip, changed] {
                if (*changed)
                    SeatListChanged(ip);
            },
        .failed = {},
    });
    // The welcome does not wait for the row either.
    SendSeatWelcome(connectionId);
}

void RegistrationHandler::SendSeatWelcome(qint32 connectionId)
{
    const QString marquee = WinnersMarqueeHtml(RecentWins(m_context.database, m_context.clock.Now()));
    const NoticeTexts texts = m_noticeTexts ? m_noticeTexts() : StoredNoticeTexts(m_context.settings);
    m_context.seats.SendToSeat(connectionId, MsgWindowTitle, TextBody(texts.windowTitle));
    m_context.seats.SendToSeat(connectionId, MsgCafeNotice, TextBody(texts.cafeNotice));
    m_context.seats.SendToSeat(connectionId, MsgLotteryMarquee, TextBody(marquee));
}

void RegistrationHandler::SeatListChanged(const QString& ip)
{
    if (m_seatListChanged)
        m_seatListChanged(ip);
}
