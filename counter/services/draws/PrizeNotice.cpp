/*
 * Sends the prize pop-up to a seat by looking up its connection id in `computer`.
 */
#include "counter/services/draws/PrizeNotice.h"

#include <optional>

#include "common/GbkCodec.h"
#include "common/protocol/MessageCatalogue.h"
#include "counter/core/seatserver/SeatLink.h"
#include "platform/database/Database.h"

bool SendPrizeNotice(Database& database, SeatLink& seats, const QString& ip, const QString& text)
{
    if (ip.isEmpty())
        return false;
    const std::optional<RecordSet> rows =
        database.Query(QStringLiteral("select CID from computer where ip=? and online=1"), {ip});
    // Only a row with online=1 yields a connection; a failed query and a seat with no row both
    // give false.
    if (!rows || rows->IsEmpty())
        return false;
    // The text goes out GBK-encoded, and the result is SendToSeat's.
    return seats.SendToSeat(static_cast<qint32>(rows->Integer(0)), MsgNoticePopup, Gbk::Encode(text));
}
