/*
 * Tests how seat message bodies are decoded: two song prices, a goods picture as its id followed
 * by the image bytes, and a prize notice split on "<p>".
 */
#include "common/seat/SeatBodies.h"

#include <gtest/gtest.h>

#include "common/protocol/SeatBody.h"

TEST(SeatBodiesTest, PricesReadMissingBytesAsZero)
{
    EXPECT_EQ(SongPrices::Decode(Int32Body(2) + Int32Body(1)), (SongPrices{2, 1}));
    EXPECT_EQ(SongPrices::Decode(Int32Body(5)), (SongPrices{5, 0}));
    // The two bytes 03 00 give 3, so a value is read low byte first and missing bytes count as
    // zero.
    EXPECT_EQ(SongPrices::Decode(QByteArray::fromHex("0300")), (SongPrices{3, 0}));
}

TEST(SeatBodiesTest, AGoodsPictureIsItsIdAndTheRest)
{
    EXPECT_EQ(GoodsImageBody::Decode(Int32Body(17) + "JPEG"), (GoodsImageBody{17, "JPEG"}));
    EXPECT_EQ(GoodsImageBody::Decode(Int32Body(17)), (GoodsImageBody{17, {}}));
    // "ab" is the bytes 0x61 0x62; read low byte first they make 0x6261, and no bytes are left for
    // the picture.
    EXPECT_EQ(GoodsImageBody::Decode("ab"), (GoodsImageBody{0x6261, {}}));
}

TEST(SeatBodiesTest, APrizeNoticeNeedsThreeParts)
{
    EXPECT_EQ(PrizeNotice::Split(QStringLiteral("奖<p>网吧<p>10:05 2026-01-02")),
              (PrizeNotice{QStringLiteral("奖"), QStringLiteral("网吧"), QStringLiteral("10:05 2026-01-02")}));
    // Parts after the third are dropped.
    EXPECT_EQ(PrizeNotice::Split(QStringLiteral("a<p>b<p>c<p>d")),
              (PrizeNotice{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Empty parts still count, so "<p><p>" gives three empty strings.
    EXPECT_EQ(PrizeNotice::Split(QStringLiteral("<p><p>")), (PrizeNotice{}));
    EXPECT_FALSE(PrizeNotice::Split(QStringLiteral("a<p>b")));
    // Fewer than three parts, as with empty input, gives no notice.
    EXPECT_FALSE(PrizeNotice::Split(QString()));
}
