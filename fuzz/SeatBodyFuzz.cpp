// Reads counter message bodies the way the seat does: goods entries, song items, the song fees, goods
// pictures and the prize notice. None of the readers may fail on any body; what they read must lie within
// the body.
//
// Input: one selector byte, then the body.

#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QStringList>

#include "common/GbkCodec.h"
#include "common/protocol/SeatBody.h"
#include "common/protocol/SeatRecords.h"
#include "common/seat/SeatBodies.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    switch (data[0] % 5) {
    case 0: {
        const std::optional<GoodsListEntry> entry = GoodsListEntry::Decode(body);
        // An entry needs its four numbers, the terminators of the first three texts and at least one byte
        // of the last.
        if (entry)
            Check(body.size() >= 4 + 1 + 8 + 1 + 4 + 1 + 4 + 1);
        break;
    }
    case 1: {
        const SongItem item = SongItem::Decode(body);
        Check(item.seconds == BodyInt32At(body, 0));
        Check(item.musicId == BodyInt32At(body, 4));
        Check(item.title == BodyTextAt(body, 8));
        Check(item.title.size() <= qMax<qsizetype>(0, body.size() - 8));
        break;
    }
    case 2: {
        const SongPrices prices = SongPrices::Decode(body);
        Check(prices.songFee == BodyInt32At(body, 0));
        Check(prices.greetingFee == BodyInt32At(body, 4));
        break;
    }
    case 3: {
        const GoodsImageBody image = GoodsImageBody::Decode(body);
        Check(image.goodsId == BodyInt32At(body, 0));
        Check(image.picture.size() == qMax<qsizetype>(0, body.size() - 4));
        break;
    }
    default: {
        const QString text = BodyTextAt(body, 0);
        const std::optional<PrizeNotice> notice = PrizeNotice::Split(text);
        const qsizetype parts = text.count(QStringLiteral("<p>")) + 1;
        Check(notice.has_value() == (parts >= 3));
        if (notice)
            Check(text.startsWith(notice->prizeText + QStringLiteral("<p>") + notice->cafeName + QStringLiteral("<p>") +
                                  notice->time));
        break;
    }
    }
    return 0;
}
