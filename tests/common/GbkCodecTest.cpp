/*
 * Tests the Gbk codec in four ways. Text must round-trip through Encode and Decode. Decode must
 * turn invalid or truncated bytes into U+FFFD. Encode must write '?' for a character GBK cannot
 * hold. CanEncode must tell whether text would come back unchanged.
 */
#include "common/GbkCodec.h"

#include <gtest/gtest.h>

TEST(GbkCodecTest, RoundTripsChineseAndAscii)
{
    const QString text = QStringLiteral("网吧呼叫 abc 123 真假");
    const QByteArray bytes = Gbk::Encode(text);
    // Each of the first two characters takes two bytes, so these four bytes cover exactly those
    // two characters.
    EXPECT_EQ(bytes.left(4), QByteArray("\xCD\xF8\xB0\xC9"));
    EXPECT_EQ(Gbk::Decode(bytes), text);
}

TEST(GbkCodecTest, InvalidBytesBecomeReplacementCharacters)
{
    struct Case {
        QByteArray bytes;
        QString expected;
    };
    // The cases cover a byte that cannot start a character, a lone lead byte at the end, empty
    // input, and an embedded NUL that must pass through rather than end the text.
    const Case cases[] = {
        {QByteArray("a\xFF" "b"), QStringLiteral("a\uFFFDb")},
        {QByteArray("\xCD"), QStringLiteral("\uFFFD")}, // lead byte cut off at the end
        {QByteArray("\xCD\xF8\xCD"), QStringLiteral("网\uFFFD")},
        {QByteArray(), QString()},
        {QByteArray("x\0y", 3), QString::fromUtf16(u"x\0y", 3)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gbk::Decode(c.bytes), c.expected) << c.bytes.toHex().constData();
}

TEST(GbkCodecTest, CharactersOutsideGbkEncodeAsQuestionMarks)
{
    // The emoji is a surrogate pair in QString, yet it becomes a single '?'.
    EXPECT_EQ(Gbk::Encode(QStringLiteral("a😀b")), QByteArray("a?b"));
}

TEST(GbkCodecTest, CanEncodeTellsWhetherEveryCharacterSurvives)
{
    struct Case
    {
        QString text;
        bool encodable;
    };
    // The "?" case shows that CanEncode cannot simply look for '?' in Encode's output.
    const Case cases[] = {
        {QStringLiteral("网吧 admin 123 真假"), true},
        {QString(), true},
        {QStringLiteral("?"), true}, // a real question mark is no loss
        {QStringLiteral("a😀b"), false},
        {QStringLiteral("한국"), false},
        {QStringLiteral("ok\u0301"), false}, // a combining accent GBK has no code for
        {QString(QChar(0xD800)), false},     // a lone surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gbk::CanEncode(c.text), c.encodable) << c.text.toStdString();
        // The round trip is expected to give back the same string only for text that CanEncode
        // accepts.
        if (c.encodable) {
            EXPECT_EQ(Gbk::Decode(Gbk::Encode(c.text)), c.text) << c.text.toStdString();
        }
    }
}
