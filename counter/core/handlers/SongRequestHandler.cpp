/*
 * Answers the seats' song messages: a list or a request first passes the hour check, a request
 * then the per-seat interval check, and only then is it queued on the SeatRequestStore. The write
 * closure looks up the seat's row and stores the call and its pending request in one transaction;
 * a shared flag tells the commit callback whether anything was stored, and only then does that
 * callback refresh the lists and answer the seat. Approval and the greeting are fixed when the
 * message arrives, the seat's row when the write runs.
 */
#include "counter/core/handlers/SongRequestHandler.h"

#include <memory>
#include <vector>

#include "common/Clock.h"
#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "common/records/CallRecord.h"
#include "common/records/PendingRequestRecord.h"
#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "common/text/OrderNumber.h"
#include "counter/core/contracts/CounterServices.h"
#include "counter/core/handlers/RequestHours.h"
#include "counter/core/handlers/RequestThrottle.h"
#include "counter/core/handlers/SeatDispatcher.h"
#include "counter/core/handlers/SeatRequestStore.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"
#include "platform/database/Transaction.h"

namespace {

// The seat's price list shows a fee text that was never stored as free: this reader's default of the
// greeting fee is the empty text, not the review's "1".
constexpr SettingKey GreetingFeeForPriceList{u"songzfq", u""};

} // namespace

SongRequestHandler::SongRequestHandler(const RequestHandlerContext& context, SeatRequestStore& store)
    : m_context(context), m_store(store)
{
}

void SongRequestHandler::Register(SeatDispatcher& dispatcher)
{
    dispatcher.SetHandler(MsgSongList, [this](const SeatMessage& message) {
        if (CheckSongHours(message.connectionId))
            SendSongList(message.connectionId);
    });
    // The hour check runs first, and the interval check, which queries the database, runs only
    // inside the hours.
    dispatcher.SetHandler(MsgSongRequest, [this](const SeatMessage& message) {
        // Outside the hours a request is refused as the list is: a seat that kept its list open past the
        // last hour must not slip one in.
        if (CheckSongHours(message.connectionId) && CheckSongInterval(message.connectionId, message.ip))
            AcceptSongRequest(message.connectionId, message.body, message.ip);
    });
}

bool SongRequestHandler::CheckSongHours(qint32 connectionId)
{
    const quint32 mask = RequestHourMask(m_context.settings.ReadSetting(Setting::Dsongt));
    // The hour comes from the clock's current time, so a mask with only bit 21 set accepts from
    // 21:00 to 21:59.
    if (IsRequestHour(mask, m_context.clock.Now().time().hour()))
        return true;
    m_context.seats.SendToSeat(connectionId, MsgSongsClosed, TextBody(SongsClosedText(mask)));
    return false;
}

void SongRequestHandler::SendSongList(qint32 connectionId)
{
    const std::optional<RecordSet> rows =
        m_context.database.Query(QStringLiteral("SELECT ID,music,tim FROM music ORDER BY ID"));
    if (!rows)
        return;
    // All rows are encoded before the first one is sent.
    std::vector<QByteArray> items;
    for (RecordSet set = *rows; !set.AtEnd(); set.Next()) {
        // SongItem takes the columns in the order tim, ID, music, not in the order of the SELECT.
        const SongItem item{static_cast<qint32>(set.Integer(2)), static_cast<qint32>(set.Integer(0)), set.Text(1)};
        items.push_back(item.Encode());
    }
    for (const QByteArray& item : items)
        m_context.seats.SendToSeat(connectionId, MsgSongList, item);
    SendSongPrices(connectionId);
}

void SongRequestHandler::SendSongPrices(qint32 connectionId)
{
    const SettingsStore& settings = m_context.settings;
    // A fee is sent only when its switch reads exactly "1"; the amount is the leading integer of
    // its text.
    const qint32 songFee =
        settings.ReadSetting(Setting::Songyq) == u"1" ? LeadingInt(settings.ReadSetting(Setting::Songyqq)) : 0;
    const qint32 greetingFee =
        settings.ReadSetting(Setting::Songzf) == u"1" ? LeadingInt(settings.ReadSetting(GreetingFeeForPriceList)) : 0;
    // The body is the two int32 values back to back, the song fee first.
    m_context.seats.SendToSeat(connectionId, MsgSongPrices, Int32Body(songFee) + Int32Body(greetingFee));
}

bool SongRequestHandler::CheckSongInterval(qint32 connectionId, const QString& ip)
{
    const int interval = LeadingInt(m_context.settings.ReadSetting(Setting::Songjg));
    if (interval <= 0)
        return true;
    const LastRequestAge last = LastSongRequestAge(m_context.database, ip, m_context.clock.Now());
    // With interval 60 and a last request 45 seconds ago, 15 seconds remain; a failed lookup
    // refuses with the full 60.
    const int left = last.queried ? ThrottleSecondsLeft(interval, last.seconds) : interval;
    if (left <= 0)
        return true;
    m_context.seats.SendToSeat(connectionId, MsgSongCooldown, Int32Body(left));
    return false;
}

void SongRequestHandler::AcceptSongRequest(qint32 connectionId, const QByteArray& body, const QString& ip)
{
    Database& database = m_context.database;
    // The first four bytes are the song id; the greeting starts right after them and is cut to
    // SeatTextLimit.
    const qint32 songId = BodyInt32At(body, 0);
    const QString greeting = SeatTextAt(body, 4, SeatTextLimit);
    const std::optional<RecordSet> song = database.Query(QStringLiteral("SELECT ID FROM music WHERE ID=?"), {songId});
    // The song is checked now, not when the write runs: an unknown id or a failed query drops the
    // request without an answer.
    if (!song || song->IsEmpty())
        return;
    // Approval is decided from the settings at arrival, so a settings change between arrival and
    // the write does not alter it.
    const bool approved = IsApprovedAtOnce();
    // The seat's row is looked up when the request is written, behind the seat's own registration, which may
    // still wait for the lock. A seat whose row was deleted while it stayed connected has no row to hang the
    // request on: nothing is stored and the seat gets no answer.
    auto stored = std::make_shared<bool>(false);
    m_store.Store(
        QStringLiteral("song request"),
        ip,
        [this, ip, songId, greeting, approved, stored] {
            const qint64 seatId = SeatRowId(m_context.database, ip);
            // A missing row counts as a successful write, so nothing is logged as lost; the flag
            // stays false and the seat hears nothing. A failed lookup (-1) returns false and is
            // logged.
            if (seatId == 0)
                return true;
            *stored = seatId > 0 && StoreRequest(ip, seatId, songId, greeting, approved);
            return *stored;
        },
        [this, connectionId, ip, stored] {
            if (!*stored)
                return;
            m_context.counter.SongRequestsChanged();
            RefreshAfterSeatRequest(m_context, ip);
            // The cooldown sent is `songjg` as read at commit time, which may differ from the
            // value checked at arrival.
            m_context.seats.SendToSeat(
                connectionId, MsgSongCooldown, Int32Body(LeadingInt(m_context.settings.ReadSetting(Setting::Songjg))));
        });
}

bool SongRequestHandler::StoreRequest(
    const QString& ip, qint64 seatId, qint64 songId, const QString& greeting, bool approved)
{
    Database& database = m_context.database;
    const QDateTime now = m_context.clock.Now();
    // The call and its request belong together: the review finds the request by its call.
    Transaction transaction(database);
    if (!transaction.IsOpen() ||
        !database.Execute(QStringLiteral("INSERT INTO [call] (ip,note,[class],[read],tim) VALUES (?,?,?,?,?)"),
                          {ip, greeting, int(CallClass::SongRequest), approved ? 1 : 0, now}))
        return false;
    const qint64 callId = database.LastInsertId();
    const SongRequestState state = approved ? SongRequestState::Approved : SongRequestState::AwaitingReview;
    if (callId <= 0 ||
        !database.Execute(
            QStringLiteral("INSERT INTO ordertmp (coid,caid,mid,sty,type,orid,tim) VALUES (?,?,?,?,?,?,?)"),
            {seatId, callId, songId, int(state), int(RequestKind::Song), NewOrderNumber(m_context.clock), now}))
        return false;
    return transaction.Commit();
}

bool SongRequestHandler::IsApprovedAtOnce() const
{
    const SettingsStore& settings = m_context.settings;
    return LeadingInt(settings.ReadSetting(Setting::Songyq)) == 0 &&
           LeadingInt(settings.ReadSetting(Setting::Songzf)) == 0 &&
           LeadingInt(settings.ReadSetting(Setting::Songok)) == 1;
}
