#include "counter/core/handlers/RequestHandler.h"

#include <algorithm>

#include "common/protocol/SeatBody.h"

#include "counter/core/contracts/CounterServices.h"
#include "counter/core/contracts/CounterState.h"
#include "platform/database/Database.h"

qint64 SeatRowId(Database& database, const QString& ip)
{
    const std::optional<RecordSet> seat =
        database.Query(QStringLiteral("SELECT ID FROM computer WHERE ip=? ORDER BY ID LIMIT 1"), {ip});
    if (!seat)
        return -1;
    return seat->IsEmpty() ? 0 : seat->Integer(0);
}

bool ChatIsWith(const CounterState& state, const QString& ip)
{
    return !state.chatSeat.ip.isEmpty() && state.chatSeat.ip == ip;
}

void RefreshAfterSeatRequest(const RequestHandlerContext& context, const QString& ip)
{
    if (ChatIsWith(context.state, ip))
        context.counter.ChatHistoryChanged();
    context.counter.CallListChanged();
}

QString SeatTextAt(const QByteArray& body, qsizetype offset, TextLimit limit)
{
    // A GBK character takes at most four bytes, so this many bytes hold more than the limit lets through;
    // a character the cut splits lies beyond it.
    qsizetype bytes = body.size();
    if (limit.characters >= 0)
        bytes = std::min(bytes, offset + 4 * limit.characters + 4);
    if (limit.gbkBytes >= 0)
        bytes = std::min(bytes, offset + limit.gbkBytes + 4);
    return CutText(BodyTextAt(QByteArrayView(body).first(std::max<qsizetype>(0, bytes)), offset), limit);
}
