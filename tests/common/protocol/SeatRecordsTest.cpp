#include "common/protocol/SeatRecords.h"

#include <gtest/gtest.h>

TEST(SeatRecordsTest, OrderRecordMatchesTheWireExample)
{
    const OrderRecord order{QStringLiteral("abc"), {{5, 2}}};
    const QByteArray bytes = order.Encode();
    EXPECT_EQ(bytes.toHex(' '),
              QByteArray::fromHex("61626300"
                                  "01000000"
                                  "05000000"
                                  "02000000")
                  .toHex(' '));
    EXPECT_EQ(bytes.size(), 16);
    EXPECT_EQ(OrderRecord::Decode(bytes), order);
}

TEST(SeatRecordsTest, OrderRecordRoundTrips)
{
    const OrderRecord cases[] = {
        {QString(), {}},
        {QStringLiteral("少放冰"), {{5, 2}, {17, 1}, {3, 10}}},
        {QString(), {{-1, 0}}},
    };
    for (const OrderRecord& order : cases)
        EXPECT_EQ(OrderRecord::Decode(order.Encode()), order) << order.Encode().toHex().constData();

    // Empty remark and no lines: the zero byte of the remark and the count 0, nothing else.
    EXPECT_EQ(OrderRecord{}.Encode(),
              QByteArray::fromHex("00"
                                  "00000000"));
}

TEST(SeatRecordsTest, OrderRecordReadsOnlyTheWholePairsPresent)
{
    struct Case
    {
        QByteArray body;
        OrderRecord expected;
    };
    const Case cases[] = {
        // count says 3, two pairs and half of a third follow: the half pair is no line, nor a copy of the last
        {QByteArray::fromHex("6100"
                             "03000000"
                             "0500000002000000"
                             "0600000001000000"
                             "07000000"),
         {QStringLiteral("a"), {{5, 2}, {6, 1}}}},
        // a huge count over a short body
        {QByteArray::fromHex("00"
                             "FFFFFF7F"
                             "0100000001000000"),
         {QString(), {{1, 1}}}},
        {QByteArray::fromHex("00"
                             "FFFFFFFF"
                             "0100000001000000"),
         {QString(), {}}},
        // count 1, more pairs than count: the rest is ignored
        {QByteArray::fromHex("00"
                             "01000000"
                             "0100000001000000"
                             "0200000002000000"),
         {QString(), {{1, 1}}}},
        // the empty body as it travels: the remark is read, the count is missing
        {QByteArray(4, '\0'), {QString(), {}}},
        {QByteArray("remark only"), {QStringLiteral("remark only"), {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderRecord::Decode(c.body), c.expected) << c.body.toHex().constData();
}

TEST(SeatRecordsTest, GoodsListEntryRoundTripsAndRefusesAShortBody)
{
    const GoodsListEntry entry{17,
                               QStringLiteral("可口可乐"),
                               3.5,
                               QStringLiteral("瓶"),
                               24,
                               QStringLiteral("饮料"),
                               2,
                               QStringLiteral("20240101120000")};
    const QByteArray bytes = entry.Encode();
    EXPECT_EQ(bytes.first(4), QByteArray::fromHex("11000000"));
    EXPECT_EQ(GoodsListEntry::Decode(bytes), entry);

    GoodsListEntry noClass = entry;
    noClass.className.clear();
    noClass.img.clear();
    EXPECT_EQ(GoodsListEntry::Decode(noClass.Encode()), noClass);

    // A body cut before the last text has a byte misses a field; a cut inside the last text (a plain
    // ASCII name here) leaves the text running to the end of the body.
    const qsizetype imgStart = bytes.size() - entry.img.size() - 1;
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        const std::optional<GoodsListEntry> decoded = GoodsListEntry::Decode(bytes.first(size));
        if (size <= imgStart) {
            EXPECT_EQ(decoded, std::nullopt) << size;
            continue;
        }
        GoodsListEntry expected = entry;
        expected.img = entry.img.left(size - imgStart);
        EXPECT_EQ(decoded, expected) << size;
    }
}

TEST(SeatRecordsTest, SongItemRoundTripsAndReadsAShortBodyLeniently)
{
    const SongItem song{245, 9, QStringLiteral("月亮代表我的心")};
    const QByteArray bytes = song.Encode();
    EXPECT_EQ(bytes.first(8),
              QByteArray::fromHex("F5000000"
                                  "09000000"));
    EXPECT_EQ(SongItem::Decode(bytes), song);

    struct Case
    {
        QByteArray body;
        SongItem expected;
    };
    const Case cases[] = {
        {QByteArray::fromHex("00000000"), {0, 0, QString()}},
        {QByteArray::fromHex("FFFFFFFF"
                             "0700"),
         {-1, 7, QString()}},
        {QByteArray::fromHex("01000000"
                             "02000000"
                             "414200"
                             "43"),
         {1, 2, QStringLiteral("AB")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongItem::Decode(c.body), c.expected) << c.body.toHex().constData();
}
