#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Readers of the counter's message bodies that only the seat needs. Like the protocol's body readers they
// never fail on a short body: missing number bytes read as zero, missing texts as empty.

// Body of MsgSongPrices: the song fee and the greeting fee in whole yuan, 0 meaning free.
struct SongPrices final
{
    qint32 songFee = 0;
    qint32 greetingFee = 0;

    bool operator==(const SongPrices&) const = default;
    static SongPrices Decode(const QByteArray& body);
};

// Body of MsgGoodsImage from the counter: the goods ID and the picture file's bytes.
struct GoodsImageBody final
{
    qint32 goodsId = 0;
    QByteArray picture;

    bool operator==(const GoodsImageBody&) const = default;
    static GoodsImageBody Decode(const QByteArray& body);
};

// The text of MsgNoticePopup: three parts joined by "<p>" (the prize, the café name, the time of the
// notice). Parts beyond the third are ignored; with fewer than three there is no notice.
struct PrizeNotice final
{
    QString prizeText;
    QString cafeName;
    QString time;

    bool operator==(const PrizeNotice&) const = default;
    static std::optional<PrizeNotice> Split(const QString& text);
};
