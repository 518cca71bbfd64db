/*
 * Reads and changes the song requests stored as type 1 rows of ordertmp, joined to computer for
 * the seat, music for title and file, and call for the greeting. Load and AnyListed use a query
 * filtered by the two display settings and drop requests whose music file is not on disk. Approve
 * and Reject run inside a Transaction, read the state (and the paid fee) again and return Changed
 * when it differs from what the caller saw, so a question answered on stale data changes nothing.
 * Approve records or marks a fee line in [order] under the request's orid, and Reject marks it
 * refunded. NextQueued, MarkPlaying and FinishPlaying serve the player.
 */
#include "counter/services/songs/SongRequests.h"

#include <QFileInfo>
#include <QHash>

#include "common/Clock.h"
#include "common/records/OrderLineRecord.h"
#include "common/records/PendingRequestRecord.h"
#include "common/settings/SettingsStore.h"
#include "common/text/NumberText.h"
#include "common/text/OrderNumber.h"
#include "counter/core/orders/OrderLines.h"
#include "platform/database/Database.h"
#include "platform/database/StoredTime.h"
#include "platform/database/Transaction.h"

namespace {

// The LEFT JOINs keep requests without a seat or greeting row; the INNER JOIN drops any request
// whose music row is missing.
constexpr char RequestJoins[] = " FROM ordertmp LEFT JOIN computer ON ordertmp.coid = computer.id"
                                " INNER JOIN music ON ordertmp.mid = music.id"
                                " LEFT JOIN \"call\" ON ordertmp.caid = \"call\".ID";

// The remark is shown when there is one: name "A12" with an empty remark gives "A12".
QString SeatLabel(const QString& name, const QString& remark)
{
    return remark.isEmpty() ? name : remark;
}

// The caller must hold the transaction. The second statement marks the linked call row read; for a
// request without caid the subquery is NULL, which matches no row.
bool SetRequestState(Database& database, int id, SongRequestState state)
{
    // Two statements of one transaction in place of an UPDATE over a join.
    return database.Execute(QStringLiteral("UPDATE ordertmp SET sty=? WHERE type=1 AND id=?"),
                            {static_cast<int>(state), id}) &&
           database.Execute(
               QStringLiteral("UPDATE \"call\" SET \"read\"=1 WHERE ID=(SELECT caid FROM ordertmp WHERE id=?)"), {id});
}

// Every line of an order paid, or refunded (a rejection with refund).
bool SetOrderPaid(Database& database, const QString& orderNumber)
{
    // Every line stored under the order number is changed, not just one.
    return database.Execute(QStringLiteral("UPDATE [order] SET sty=? WHERE orderid=?"),
                            {static_cast<int>(OrderLineState::Paid), orderNumber});
}

bool SetOrderRefunded(Database& database, const QString& orderNumber)
{
    return database.Execute(QStringLiteral("UPDATE [order] SET sty=? WHERE orderid=?"),
                            {static_cast<int>(OrderLineState::Refunded), orderNumber});
}

// "08:05" of a stored time "2026-12-12 08:05:00", without a time-zone look-up per row.
QString HourMinuteOf(const QString& stored)
{
    // Fast path for the stored form: with ':' at index 13 the hour and minute are characters 11 to
    // 15. Any other form is parsed, and an unparsable time gives an empty string.
    if (stored.size() >= 16 && stored.at(13) == u':')
        return stored.mid(11, 5);
    const QTime time = StoredTime::ToDateTime(stored).time();
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

// Each fee is read only when its switch setting is exactly "1"; otherwise it keeps the SongFees
// default. The amount is the leading integer of its setting.
SongFees ReadSongFees(const SettingsStore& settings)
{
    SongFees fees;
    if (settings.ReadSetting(Setting::Songyq) == QStringLiteral("1"))
        fees.song = LeadingInt(settings.ReadSetting(Setting::Songyqq));
    if (settings.ReadSetting(Setting::Songzf) == QStringLiteral("1"))
        fees.greeting = LeadingInt(settings.ReadSetting(Setting::Songzfq));
    return fees;
}

QString SongAnnouncementText(const QString& songTemplate, const QueuedRequest& request)
{
    // Each placeholder is replaced everywhere it appears; in the title every '-' becomes 的, and
    // the time is written unpadded, so 08:05 becomes "8点5分".
    QString text = songTemplate;
    text.replace(QStringLiteral("{jqm}"), request.seat);
    text.replace(QStringLiteral("{gqm}"), QString(request.title).replace(u'-', QStringLiteral("的")));
    text.replace(QStringLiteral("{zfxx}"), request.greeting);
    text.replace(QStringLiteral("{dgsj}"),
                 QString::number(request.time.time().hour()) + QStringLiteral("点") +
                     QString::number(request.time.time().minute()) + QStringLiteral("分"));
    return text;
}

SongRequests::SongRequests(Database& database,
                           const SettingsStore& settings,
                           const Clock& clock,
                           const CounterState& state)
    : m_database(database), m_settings(settings), m_clock(clock), m_state(state)
{
}

// Column 7 (music.url) is the file that Load and AnyListed check; raw states 4 and 2 are left out
// unless their display setting reads 1.
QString SongRequests::ListQuery() const
{
    const bool played = LeadingInt(m_settings.ReadSetting(Setting::Dsonge)) == 1;
    const bool rejected = LeadingInt(m_settings.ReadSetting(Setting::Dsongd)) == 1;
    QString sql = QStringLiteral("SELECT computer.nam, computer.note, music.music, ordertmp.tim, \"call\".note, "
                                 "ordertmp.sty, ordertmp.id, music.url") +
                  QLatin1String(RequestJoins) + QStringLiteral(" WHERE ordertmp.type=1");
    if (!played)
        sql += QStringLiteral(" AND ordertmp.sty<>4");
    if (!rejected)
        sql += QStringLiteral(" AND ordertmp.sty<>2");
    return sql;
}

// True as soon as one listed request has its file on disk; a failed query counts as none.
bool SongRequests::AnyListed()
{
    std::optional<RecordSet> rows = m_database.Query(ListQuery());
    if (!rows)
        return false;
    for (; !rows->AtEnd(); rows->Next()) {
        if (QFileInfo(rows->Text(7)).isFile())
            return true;
    }
    return false;
}

std::optional<QList<SongRequestRow>> SongRequests::Load(std::optional<int> sortColumn)
{
    QString sql = ListQuery();
    // Column indices follow the panel's header; column 2 sorts by computer.note, not the name. A
    // column outside 0 to 4 adds no ORDER BY and leaves the direction as it was.
    if (sortColumn && *sortColumn >= 0 && *sortColumn <= 4) {
        static const char* const columns[] = {
            "ordertmp.sty", "music.music", "computer.note", "ordertmp.tim", "\"call\".note"};
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(columns[*sortColumn]) +
               (m_descendingNext ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        // The direction alternates on each sorted load, whichever column was clicked.
        m_descendingNext = !m_descendingNext;
    }
    std::optional<RecordSet> rows = m_database.Query(sql);
    if (!rows)
        return std::nullopt;
    QList<SongRequestRow> requests;
    // Reserved for all rows, although rows without a file are skipped below.
    requests.reserve(rows->RowCount());
    // Many requests name the same few songs: each file is looked at once per refill.
    QHash<QString, bool> fileExists;
    for (; !rows->AtEnd(); rows->Next()) {
        const QString path = rows->Text(7);
        auto exists = fileExists.constFind(path);
        if (exists == fileExists.constEnd())
            exists = fileExists.insert(path, QFileInfo(path).isFile());
        // A request whose file is missing is left out of the list but stays stored.
        if (!exists.value())
            continue;
        // The fields go in the order id, state, title, seat, time, greeting.
        requests.append({static_cast<int>(rows->Integer(6)),
                         static_cast<int>(rows->Integer(5)),
                         rows->Text(2),
                         SeatLabel(rows->Text(0), rows->Text(1)),
                         HourMinuteOf(rows->Text(3)),
                         rows->Text(4)});
    }
    return requests;
}

ReviewOutcome SongRequests::Approve(int id, int seenState, const QString& title, std::optional<SongFees> paidFees)
{
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return ReviewOutcome::Failed;
    // Read inside the transaction, so that the comparison and the writes below see the same state.
    const std::optional<int> state = StateOf(id);
    if (!state)
        return ReviewOutcome::Failed;
    if (*state != seenState)
        return ReviewOutcome::Changed;
    if (paidFees) {
        const std::optional<RecordSet> request =
            m_database.Query(QStringLiteral("SELECT orid FROM ordertmp WHERE id=?"), {id});
        if (!request)
            return ReviewOutcome::Failed;
        // The request's own order number; StateOf has just found the row.
        QString number = request->Text(0);
        // A request without a number gets one, so that its fee can be found again and refunded.
        if (number.isEmpty()) {
            number = NewOrderNumber(m_clock);
            if (!m_database.Execute(QStringLiteral("UPDATE ordertmp SET orid=? WHERE id=?"), {number, id}))
                return ReviewOutcome::Failed;
        }
        const std::optional<RecordSet> count =
            m_database.Query(QStringLiteral("SELECT count(*) FROM [order] WHERE orderid=?"), {number});
        if (!count)
            return ReviewOutcome::Failed;
        // Lines already stored under the number are marked paid; otherwise one song-fee line is
        // added, priced at the fees' Total with both fees named in its remark.
        if (count->Integer(0) > 0) {
            if (!SetOrderPaid(m_database, number))
                return ReviewOutcome::Failed;
        } else {
            OrderLineValues line;
            line.name = title;
            line.kind = OrderLineKind::SongFee;
            line.goodsClass = 0;
            line.unit = QStringLiteral("支");
            line.quantity = 1;
            line.price = paidFees->Total();
            line.orderNumber = number;
            line.state = OrderLineState::Paid;
            line.remark = QStringLiteral("点歌收费:%1元,祝福收费:%2元").arg(paidFees->song).arg(paidFees->greeting);
            if (!InsertOrderLine(m_database, m_state, line, m_clock.Now()))
                return ReviewOutcome::Failed;
        }
    }
    // Each failure above returns before Commit, as does a failed state write or commit here.
    return SetRequestState(m_database, id, SongRequestState::Approved) && transaction.Commit() ? ReviewOutcome::Done
                                                                                               : ReviewOutcome::Failed;
}

// The fee is cleared first, so it is empty on every path where no paid line is found. False only
// when the query fails; only lines with sty=1 under a non-empty orid count, and the first row
// found is used.
bool SongRequests::PaidFeeOf(int id, std::optional<PaidFee>& fee)
{
    fee.reset();
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT [order].orderid, [order].price FROM ordertmp "
                                        "INNER JOIN [order] ON ordertmp.orid = [order].orderid "
                                        "WHERE [order].sty=1 AND ordertmp.orid<>'' AND ordertmp.id=?"),
                         {id});
    if (!rows)
        return false;
    if (!rows->IsEmpty())
        fee = PaidFee{rows->Text(0), static_cast<int>(rows->Integer(1))};
    return true;
}

ReviewOutcome SongRequests::Reject(int id, int seenState, const std::optional<QString>& refundOrder)
{
    Transaction transaction(m_database);
    if (!transaction.IsOpen())
        return ReviewOutcome::Failed;
    const std::optional<int> state = StateOf(id);
    std::optional<PaidFee> fee;
    if (!state || !PaidFeeOf(id, fee))
        return ReviewOutcome::Failed;
    // The refund asked about must still be the one owed: none paid meanwhile, none refunded meanwhile.
    const bool sameFee = fee ? refundOrder == fee->orderNumber : !refundOrder;
    if (*state != seenState || !sameFee)
        return ReviewOutcome::Changed;
    // The refund is written before the state, and both are committed together.
    if (refundOrder && !SetOrderRefunded(m_database, *refundOrder))
        return ReviewOutcome::Failed;
    return SetRequestState(m_database, id, SongRequestState::Rejected) && transaction.Commit() ? ReviewOutcome::Done
                                                                                               : ReviewOutcome::Failed;
}

// Empty both when the query fails and when there is no type 1 row with this id.
std::optional<int> SongRequests::StateOf(int id)
{
    const std::optional<RecordSet> rows =
        m_database.Query(QStringLiteral("SELECT sty FROM ordertmp WHERE type=1 AND id=?"), {id});
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    return static_cast<int>(rows->Integer(0));
}

// The greeting lives in call.note; a request without caid updates no row.
bool SongRequests::UpdateGreeting(int id, const QString& greeting)
{
    return m_database.Execute(
        QStringLiteral("UPDATE \"call\" SET note=? WHERE ID=(SELECT caid FROM ordertmp WHERE id=?)"), {greeting, id});
}

// The oldest request by time, then id, among raw states 1 and 3, so the request now playing can be
// picked again.
std::optional<QueuedRequest> SongRequests::NextQueued()
{
    const std::optional<RecordSet> rows = m_database.Query(
        QStringLiteral("SELECT ordertmp.id, music.music, music.url, music.tim, music.id, computer.nam, "
                       "computer.note, \"call\".note, ordertmp.tim, ordertmp.sty") +
        QLatin1String(RequestJoins) +
        QStringLiteral(" WHERE (ordertmp.sty=1 OR ordertmp.sty=3) AND ordertmp.type=1 "
                       "ORDER BY ordertmp.tim, ordertmp.id LIMIT 1"));
    if (!rows || rows->IsEmpty())
        return std::nullopt;
    QueuedRequest request;
    request.id = static_cast<int>(rows->Integer(0));
    request.title = rows->Text(1);
    request.path = rows->Text(2);
    request.length = static_cast<int>(rows->Integer(3));
    request.songId = static_cast<int>(rows->Integer(4));
    request.seat = SeatLabel(rows->Text(5), rows->Text(6));
    request.greeting = rows->Text(7);
    request.time = rows->DateTime(8);
    request.state = static_cast<int>(rows->Integer(9));
    return request;
}

// False, with nothing changed, unless the request is approved or already playing.
bool SongRequests::MarkPlaying(int id)
{
    Transaction transaction(m_database);
    const std::optional<RecordSet> state = m_database.Query(
        QStringLiteral("SELECT count(*) FROM ordertmp WHERE id=? AND (sty=? OR sty=?)"),
        {id, static_cast<int>(SongRequestState::Approved), static_cast<int>(SongRequestState::Playing)});
    if (!transaction.IsOpen() || !state || state->Integer(0) == 0)
        return false;
    // Every playing row becomes played first; a request that was itself playing goes to 4 and then
    // back to playing.
    FinishPlaying();
    // The state changes of a song step are not reported: a failed write leaves the request approved, and
    // it plays again the next time round.
    m_database.Execute(QStringLiteral("UPDATE ordertmp SET sty=? WHERE id=?"),
                       {static_cast<int>(SongRequestState::Playing), id});
    transaction.Commit();
    return true;
}

void SongRequests::FinishPlaying()
{
    // Applies to every row in state 3, whatever its type, and runs outside any transaction unless
    // the caller holds one.
    m_database.Execute(QStringLiteral("UPDATE ordertmp SET sty=4 WHERE sty=3"));
}
