/*
 * Splits the counter's message bodies for the seat: numbers are read with BodyInt32At at fixed
 * offsets, and texts come from the body's tail or from "<p>" separators.
 */
#include "common/seat/SeatBodies.h"

#include <QStringList>

#include "common/protocol/SeatBody.h"

SongPrices SongPrices::Decode(const QByteArray& body)
{
    return {BodyInt32At(body, 0), BodyInt32At(body, 4)};
}

GoodsImageBody GoodsImageBody::Decode(const QByteArray& body)
{
    // A body of four bytes or fewer yields an empty picture.
    return {BodyInt32At(body, 0), body.size() > 4 ? body.mid(4) : QByteArray()};
}

std::optional<PrizeNotice> PrizeNotice::Split(const QString& text)
{
    const QStringList parts = text.split(QStringLiteral("<p>"));
    if (parts.size() < 3)
        return std::nullopt;
    return PrizeNotice{parts.at(0), parts.at(1), parts.at(2)};
}
