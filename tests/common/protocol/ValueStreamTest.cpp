/*
 * Tests ValueStreamWriter and ValueStreamReader, which pack typed values back to back,
 * little-endian and untagged. A byte takes 1 byte, a short 2, an int32 or float 4, an int64 or
 * double 8, a bool an int32, and an OleDate its 8-byte double. Text is its encoded bytes ending in
 * a zero byte, and a byte array is an int32 length followed by the bytes. A multi-value Read or
 * ReadKinds either consumes everything or puts the position back where the call began, while
 * outputs already filled or values already appended stay.
 */
#include "common/protocol/ValueStream.h"

#include <array>

#include <gtest/gtest.h>

TEST(ValueStreamTest, WritesEachKindLittleEndianBackToBack)
{
    ValueStreamWriter writer;
    writer.WriteByte(0xAB);
    writer.WriteShort(-2);
    writer.WriteInt32(0x01020304);
    writer.WriteInt64(-1);
    writer.WriteFloat(1.0f);
    writer.WriteDouble(2.5);
    writer.WriteBool(true);
    // An OleDate is written as its double: 1.0 gives 000000000000F03F.
    writer.WriteDateTime(OleDate{1.0});
    // Text is written as its encoded bytes plus one zero byte, so an empty text is the single byte
    // 00.
    writer.WriteText(QStringLiteral("网a"));
    writer.WriteText(QString());
    writer.WriteByteArray(QByteArray("xy"));
    EXPECT_EQ(writer.TakeBytes().toHex(' '),
              QByteArray::fromHex("AB"
                                  "FEFF"
                                  "04030201"
                                  "FFFFFFFFFFFFFFFF"
                                  "0000803F"
                                  "0000000000000440"
                                  "01000000"
                                  "000000000000F03F"
                                  "CDF86100"
                                  "00"
                                  "020000007879")
                  .toHex(' '));
    // TakeBytes leaves the writer empty.
    EXPECT_TRUE(writer.bytes().isEmpty());
}

TEST(ValueStreamTest, TextWithAZeroCharacterIsCutSoLaterValuesStayInPlace)
{
    ValueStreamWriter writer;
    // If "cd" were written after the zero, the reader would stop at that zero and take "cd" as the
    // start of the int32; here it reads "ab" and then 7.
    writer.WriteText(QString::fromUtf16(u"ab\0cd", 5));
    writer.WriteInt32(7);
    ValueStreamReader reader(writer.TakeBytes());
    QString text;
    qint32 number = 0;
    ASSERT_TRUE(reader.Read(text, number));
    EXPECT_EQ(text, QStringLiteral("ab"));
    EXPECT_EQ(number, 7);
}

TEST(ValueStreamTest, RoundTripsEveryKind)
{
    const QList<StreamValue> values = {quint8(200),
                                       qint16(-12345),
                                       qint32(-7),
                                       qint64(1) << 40,
                                       0.25f,
                                       -3.75,
                                       false,
                                       OleDate{45000.5},
                                       QStringLiteral("可乐"),
                                       QByteArray("\0\1\2", 3),
                                       QString(),
                                       QByteArray()};
    ValueStreamWriter writer;
    std::vector<ValueKind> kinds;
    for (const StreamValue& value : values) {
        writer.Write(value);
        // The variant's index is taken as its ValueKind, so StreamValue's alternatives are
        // expected in ValueKind's order.
        kinds.push_back(static_cast<ValueKind>(value.index()));
    }
    const QByteArray bytes = writer.TakeBytes();
    ValueStreamReader reader(bytes);
    QList<StreamValue> read;
    ASSERT_TRUE(reader.ReadKinds(kinds, read));
    EXPECT_EQ(read, values);
    EXPECT_EQ(reader.position(), bytes.size());
    EXPECT_EQ(reader.remaining(), 0);
}

TEST(ValueStreamTest, NumberFailsWhenFewerBytesRemainAndPutsThePositionBack)
{
    struct Case
    {
        ValueKind kind;
        int width;
    };
    const Case cases[] = {{ValueKind::Byte, 1},
                          {ValueKind::Short, 2},
                          {ValueKind::Int32, 4},
                          {ValueKind::Int64, 8},
                          {ValueKind::Float, 4},
                          {ValueKind::Double, 8},
                          {ValueKind::Bool, 4},
                          {ValueKind::DateTime, 8}};
    for (const Case& c : cases) {
        // A two-byte text "T" followed by one byte fewer than the number needs: for Int32, 5 bytes
        // where 6 are required.
        const QByteArray data = QByteArray("T\0", 2) + QByteArray(c.width - 1, '\x5A');
        ValueStreamReader reader(data);
        QList<StreamValue> values;
        const std::array kinds{ValueKind::Text, c.kind};
        EXPECT_FALSE(reader.ReadKinds(kinds, values)) << int(c.kind);
        // The failure puts the position back to 0, before the text, even though the text is handed
        // out.
        EXPECT_EQ(reader.position(), 0) << int(c.kind);
        ASSERT_EQ(values.size(), 1) << int(c.kind); // the text read before the failure is delivered
        EXPECT_EQ(values[0], StreamValue(QStringLiteral("T")));

        // One more byte fits exactly and leaves nothing over.
        ValueStreamReader exact(data + QByteArray(1, '\x5A'));
        values.clear();
        EXPECT_TRUE(exact.ReadKinds(kinds, values)) << int(c.kind);
        EXPECT_EQ(exact.remaining(), 0) << int(c.kind);
    }
}

TEST(ValueStreamTest, FailedReadKeepsDeliveredValuesAndLeavesTheRestUntouched)
{
    ValueStreamWriter writer;
    writer.WriteInt32(5);
    writer.WriteInt32(6);
    writer.WriteText(QStringLiteral("tail")); // no double follows
    ValueStreamReader reader(writer.TakeBytes());

    qint32 skipped = 0;
    ASSERT_TRUE(reader.Read(skipped));
    EXPECT_EQ(reader.position(), 4);

    qint32 first = -1;
    QString text = QStringLiteral("unchanged");
    double price = 9.5;
    qint32 last = 42;
    // The double needs 8 bytes after "tail" and its zero and finds none. first and text are
    // already written, price and last keep their values, and the position returns to 4.
    EXPECT_FALSE(reader.Read(first, text, price, last));
    EXPECT_EQ(first, 6);
    EXPECT_EQ(text, QStringLiteral("tail"));
    EXPECT_EQ(price, 9.5);
    EXPECT_EQ(last, 42);
    EXPECT_EQ(reader.position(), 4);

    // The same data are still there for the next read.
    ASSERT_TRUE(reader.Read(first, text));
    EXPECT_EQ(reader.remaining(), 0);
}

TEST(ValueStreamTest, TextRunsToTheNextZeroOrTheEndAndFailsOnlyWhenNothingRemains)
{
    struct Case
    {
        QByteArray data;
        bool ok;
        QString text;
        qsizetype position;
    };
    // An empty text still needs its zero byte, so only input with no bytes left fails, and then
    // the output keeps its value.
    const Case cases[] = {
        {QByteArray("abc\0def", 7), true, QStringLiteral("abc"), 4},
        {QByteArray("\0x", 2), true, QString(), 1},
        {QByteArray("abc"), true, QStringLiteral("abc"), 3}, // no terminator: the rest is the text
        {QByteArray("\xCD\xF8\0", 3), true, QStringLiteral("网"), 3},
        {QByteArray(), false, QStringLiteral("before"), 0},
    };
    for (const Case& c : cases) {
        ValueStreamReader reader(c.data);
        QString text = QStringLiteral("before");
        EXPECT_EQ(reader.Read(text), c.ok) << c.data.toHex().constData();
        EXPECT_EQ(text, c.text) << c.data.toHex().constData();
        EXPECT_EQ(reader.position(), c.position) << c.data.toHex().constData();
    }

    ValueStreamReader atEnd(QByteArray("ab\0", 3));
    QString first;
    QString second;
    // The second text finds no bytes after "ab" and its zero, so the call fails and rewinds,
    // though first is already set.
    EXPECT_FALSE(atEnd.Read(first, second));
    EXPECT_EQ(first, QStringLiteral("ab"));
    EXPECT_EQ(atEnd.position(), 0);
}

TEST(ValueStreamTest, ByteArrayNeedsItsWholeLength)
{
    struct Case
    {
        QByteArray data;
        bool ok;
    };
    // The int32 length must be non-negative and followed by that many bytes. Three bytes are too
    // short even for the length, and any failure rewinds and leaves the output as it was.
    const Case cases[] = {
        {QByteArray::fromHex("03000000616263"), true},
        {QByteArray::fromHex("00000000"), true},
        {QByteArray::fromHex("04000000616263"), false},
        {QByteArray::fromHex("FFFFFFFF616263"), false}, // negative length
        {QByteArray::fromHex("FFFFFF7F"), false},
        {QByteArray::fromHex("030000"), false},
    };
    for (const Case& c : cases) {
        ValueStreamReader reader(c.data);
        QByteArray value("keep");
        EXPECT_EQ(reader.Read(value), c.ok) << c.data.toHex().constData();
        EXPECT_EQ(reader.position(), c.ok ? c.data.size() : 0) << c.data.toHex().constData();
        if (!c.ok) {
            EXPECT_EQ(value, QByteArray("keep"));
        }
    }
}

TEST(ValueStreamTest, BoolReadsAnyNonZeroInt32AsTrue)
{
    // A bool travels as an int32: 0 reads false, and 1 or 2 read true.
    ValueStreamReader reader(QByteArray::fromHex("00000000"
                                                 "01000000"
                                                 "02000000"));
    bool a = true;
    bool b = false;
    bool c = false;
    ASSERT_TRUE(reader.Read(a, b, c));
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
}
