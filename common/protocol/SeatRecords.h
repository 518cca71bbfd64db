#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

// The records that travel as message bodies.

// One line of an order: `goods.ID` and the number of pieces.
struct OrderLine final
{
    qint32 goodsId = 0;
    qint32 quantity = 0;

    bool operator==(const OrderLine&) const = default;
};

// Body of MsgShopOrder, a ValueStream: text `remark`, int32 `count`, then `count` pairs of int32
// `goodsId` and `quantity`, in cart order.
struct OrderRecord final
{
    QString remark;
    QList<OrderLine> lines;

    bool operator==(const OrderRecord&) const = default;

    QByteArray Encode() const;
    // Never fails: a remark that cannot be read is empty, and the lines are the whole pairs present,
    // at most `count` of them; reading stops at the first pair that the body does not hold.
    static OrderRecord Decode(const QByteArray& body);
};

// Body of MsgGoods from the counter, a ValueStream describing one goods item.
struct GoodsListEntry final
{
    qint32 ID = 0;     // goods.ID
    QString nam;       // goods name
    double price = 0;  // in yuan
    QString dw;        // unit
    qint32 number = 0; // pieces on the shelf
    QString className; // goodsclass.nam, empty when the item has no class
    qint32 sx = 0;     // the GoodsTag
    QString img;       // GoodsImageName of the picture, empty when there is none

    bool operator==(const GoodsListEntry&) const = default;

    QByteArray Encode() const;
    // No value when the body is too short for all fields.
    static std::optional<GoodsListEntry> Decode(const QByteArray& body);
};

// Body of MsgSongList from the counter (not a ValueStream): int32 `seconds`, int32 `musicId`, then
// `title` as a bare text to the end of the body.
struct SongItem final
{
    qint32 seconds = 0; // music.tim
    qint32 musicId = 0; // music.ID
    QString title;      // music.music

    bool operator==(const SongItem&) const = default;

    QByteArray Encode() const;
    // Never fails: missing number bytes read as zero, a missing title as the empty text.
    static SongItem Decode(const QByteArray& body);
};
