/*
 * Encodes and decodes message body records. OrderRecord and GoodsListEntry use the ValueStream
 * writer and reader, and their Encode and Decode must keep one field order. SongItem is built from
 * bare SeatBody values.
 */
#include "common/protocol/SeatRecords.h"

#include "common/protocol/SeatBody.h"
#include "common/protocol/ValueStream.h"

QByteArray OrderRecord::Encode() const
{
    ValueStreamWriter writer;
    writer.WriteText(remark);
    writer.WriteInt32(static_cast<qint32>(lines.size()));
    for (const OrderLine& line : lines) {
        writer.WriteInt32(line.goodsId);
        writer.WriteInt32(line.quantity);
    }
    return writer.TakeBytes();
}

OrderRecord OrderRecord::Decode(const QByteArray& body)
{
    OrderRecord record;
    ValueStreamReader reader(body);
    qint32 count = 0;
    // If the remark reads but count does not, the record returns with that remark and no lines.
    if (!reader.Read(record.remark) || !reader.Read(count))
        return record;
    // `count` comes from outside: the lines are bounded by the bytes present, never by `count` alone,
    // and a pair that is not there ends the order instead of repeating the previous line.
    for (qint32 i = 0; i < count; ++i) {
        OrderLine line;
        // Both numbers of a pair are read in one call, so a lone goodsId at the end is dropped;
        // e.g. count 3 with 20 bytes of pairs yields two lines.
        if (!reader.Read(line.goodsId, line.quantity))
            break;
        record.lines.append(line);
    }
    return record;
}

QByteArray GoodsListEntry::Encode() const
{
    ValueStreamWriter writer;
    writer.WriteInt32(ID);
    writer.WriteText(nam);
    writer.WriteDouble(price);
    writer.WriteText(dw);
    writer.WriteInt32(number);
    writer.WriteText(className);
    writer.WriteInt32(sx);
    writer.WriteText(img);
    return writer.TakeBytes();
}

std::optional<GoodsListEntry> GoodsListEntry::Decode(const QByteArray& body)
{
    GoodsListEntry entry;
    ValueStreamReader reader(body);
    // One missing field discards the whole entry, and the fields must follow Encode's order
    // exactly.
    if (!reader.Read(entry.ID, entry.nam, entry.price, entry.dw, entry.number, entry.className, entry.sx, entry.img))
        return std::nullopt;
    return entry;
}

QByteArray SongItem::Encode() const
{
    return Int32Body(seconds) + Int32Body(musicId) + TextBody(title);
}

SongItem SongItem::Decode(const QByteArray& body)
{
    // Offsets 0, 4 and 8 follow Encode: two four-byte numbers, then the title up to the first zero
    // byte or the end.
    return SongItem{BodyInt32At(body, 0), BodyInt32At(body, 4), BodyTextAt(body, 8)};
}
