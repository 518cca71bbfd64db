/*
 * Pins the seat wire format and the body readers. A frame is a little-endian int32 command, a
 * little-endian int32 body length and the body; SeatFrameBytes gives it in one piece and
 * EncodeSeatFrame as header and body. BodyInt32At reads a little-endian int32 at an offset,
 * counting missing bytes as zero. BodyTextAt reads text from an offset up to the first zero byte
 * or the end.
 */
#include "common/protocol/SeatFrame.h"

#include <gtest/gtest.h>

#include "common/protocol/MessageCatalogue.h"
#include "common/protocol/SeatBody.h"

namespace {

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(SeatFrameTest, EncodesTheWireExamplesByteForByte)
{
    struct Case
    {
        qint32 command;
        QByteArray body;
        QByteArray wire;
    };
    // Command, length and body are little-endian. An empty body goes out as length 4 with four
    // zero bytes, -2 goes out as its two's complement FEFFFFFF, and text bodies carry no
    // terminating zero.
    const Case cases[] = {
        {MsgCallCooldown,
         Int32Body(30),
         Hex("0B000000"
             "04000000"
             "1E000000")},
        {MsgSongList,
         QByteArray(),
         Hex("06000000"
             "04000000"
             "00000000")},
        {MsgGoodsImage,
         Int32Body(17),
         Hex("66000000"
             "04000000"
             "11000000")},
        {MsgSeatHello,
         TextBody(QStringLiteral("PC01")),
         Hex("07000000"
             "04000000"
             "50433031")},
        {MsgCafeName,
         TextBody(QStringLiteral("网吧")),
         Hex("99000000"
             "04000000"
             "CDF8B0C9")},
        {-2,
         Hex("0102030405"),
         Hex("FEFFFFFF"
             "05000000"
             "0102030405")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeatFrameBytes(c.command, c.body).toHex(' '), c.wire.toHex(' ')) << c.command;
        // EncodeSeatFrame gives the same bytes split into a header of SeatFrameHeaderSize bytes
        // and the body.
        const EncodedSeatFrame split = EncodeSeatFrame(c.command, c.body);
        EXPECT_EQ(split.header, c.wire.first(SeatFrameHeaderSize));
        EXPECT_EQ(split.body, c.wire.sliced(SeatFrameHeaderSize));
    }
}

TEST(SeatFrameTest, EmptyBodyTravelsAsFourZeroBytesAndReadsAsEmptyTextAndZero)
{
    // Read back, the first byte of that body is zero, so the text is empty and the int32 is 0.
    const QByteArray body = WireBody(TextBody(QString()));
    EXPECT_EQ(body, QByteArray(4, '\0'));
    EXPECT_EQ(BodyTextAt(body), QString());
    EXPECT_EQ(BodyInt32At(body, 0), 0);
}

TEST(SeatFrameTest, BodyInt32ReadsLittleEndianAndMissingBytesAsZero)
{
    struct Case
    {
        QByteArray body;
        qsizetype offset;
        qint32 expected;
    };
    // Missing high bytes read as zero: "1E00" gives 30, and "010203" at offset 1 reads 02 03 00
    // 00, which is 0x0302. An offset at or past the end gives 0.
    const Case cases[] = {
        {Hex("11000000"
             "AABBCCDD"),
         0,
         17}, // a MsgGoodsImage request of 8 bytes: the rest is ignored
        {Hex("11000000"
             "AABBCCDD"),
         4,
         qint32(0xDDCCBBAA)},
        {Hex("FFFFFFFF"), 0, -1},
        {Hex("1E00"), 0, 30},
        {Hex("010203"), 1, 0x0302},
        {Hex("01"), 1, 0},
        {Hex("01"), 9, 0},
        {QByteArray(), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodyInt32At(c.body, c.offset), c.expected) << c.body.toHex().constData() << " @" << c.offset;
}

TEST(SeatFrameTest, BodyTextRunsToTheFirstZeroByteOrTheEnd)
{
    struct Case
    {
        QByteArray body;
        qsizetype offset;
        QString expected;
    };
    // An offset at or past the end of the body gives the empty string.
    const Case cases[] = {
        {QByteArray("PC01"), 0, QStringLiteral("PC01")},
        {QByteArray("ab\0cd", 5), 0, QStringLiteral("ab")},
        {QByteArray("\0abc", 4), 0, QString()},
        {Hex("07000000") + TextBody(QStringLiteral("生日快乐")), 4, QStringLiteral("生日快乐")},
        {QByteArray("abc"), 3, QString()},
        {QByteArray("abc"), 10, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BodyTextAt(c.body, c.offset), c.expected) << c.body.toHex().constData() << " @" << c.offset;
}
