/*
 * Tests RC4 and strict Base64 on their own, then SealedValue. Seal encrypts a text's GBK bytes
 * with RC4 under a key and stores the result as Base64. Unseal reverses those steps and gives
 * empty text for values that do not decode.
 */
#include "common/settings/SealedValue.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "common/settings/Base64.h"
#include "common/settings/Rc4.h"

namespace {

// Converts to std::string so gtest prints readable UTF-8 when a check fails.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

TEST(Rc4Test, MatchesPublishedVectorsAndUndoesItself)
{
    struct Case
    {
        QByteArray key;
        QByteArray plain;
        QByteArray cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    for (const Case& c : cases) {
        const QByteArray cipher = Rc4(c.key, c.plain);
        EXPECT_EQ(cipher.toHex(), c.cipherHex) << c.key.constData();
        // RC4 XORs the data with a keystream, so applying it again with the same key restores the
        // plaintext.
        EXPECT_EQ(Rc4(c.key, cipher), c.plain) << c.key.constData();
    }
    // Empty input gives empty output, whatever the key.
    EXPECT_EQ(Rc4("qvz", QByteArray()), QByteArray());
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors)
{
    // The last row is built with an explicit length so its zero byte is kept, and its bytes use
    // the '+' and '/' digits.
    const std::pair<QByteArray, QString> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {QByteArray("\xFB\xFF\x00", 3), "+/8A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Utf8(EncodeBase64(bytes)), Utf8(text));
        const std::optional<QByteArray> decoded = DecodeBase64(text);
        ASSERT_TRUE(decoded) << Utf8(text);
        EXPECT_EQ(*decoded, bytes) << Utf8(text);
    }
}

TEST(Base64Test, RefusesTextThatIsNotStrictBase64)
{
    // Each entry breaks strict Base64 in one way: missing or misplaced padding, data after
    // padding, whitespace or line breaks, URL-safe digits, or characters outside the alphabet.
    const QString invalid[] = {
        "Zg",
        "Zg=",
        "Z===",
        "====",
        "=Zg=",
        "Zg=a",
        "Zm9vYg==Zg==",
        " Zm9v",
        "Zm9v ",
        "Zm 9v",
        "Zm9v\r\n",
        "Zm9-",
        "Zm9_",
        "中文ab",
        "hello!",
    };
    for (const QString& text : invalid)
        EXPECT_FALSE(DecodeBase64(text)) << Utf8(text);
}

TEST(Base64Test, LongDataRoundTripsOnOneLine)
{
    // Long enough to cross the chunks OpenSSL is fed in, and not a multiple of three.
    QByteArray bytes(3 * (1 << 20) + 5, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    const QString text = EncodeBase64(bytes);
    // Base64 gives four characters for each started group of three bytes: 3,145,733 bytes make
    // 1,048,578 groups, so 4,194,312 characters.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_FALSE(text.contains(u'\n'));
    // Qt's own toBase64 is the reference the encoder must match.
    EXPECT_EQ(text.toLatin1(), bytes.toBase64());
    EXPECT_EQ(DecodeBase64(text), bytes);
}

TEST(SealedValueTest, SealsTheKnownAnswers)
{
    const std::pair<QString, QString> cases[] = {
        {"1", "gg=="},
        {"0", "gw=="},
        {"10", "gtI="},
        {"100", "gtKS"},
        {QStringLiteral("真"), "ZgQ="},
        {QStringLiteral("假"), "Dzs="},
        {"", ""},
    };
    // Each row is checked both ways, and the empty string seals to empty and unseals back to
    // empty.
    for (const auto& [text, stored] : cases) {
        EXPECT_EQ(Utf8(SealedValue::Seal(text)), Utf8(stored)) << Utf8(text);
        EXPECT_EQ(Utf8(SealedValue::Unseal(stored)), Utf8(text)) << Utf8(stored);
    }
}

TEST(SealedValueTest, RoundTripsChineseTextAndDependsOnTheKey)
{
    const QString path = QStringLiteral("/home/网吧/data/呼叫提示音.mp3");
    const QString stored = SealedValue::Seal(path);
    EXPECT_EQ(Utf8(SealedValue::Unseal(stored)), Utf8(path));
    // There are exactly as many deciphered bytes as the path has GBK bytes, so sealing adds
    // nothing to the bytes beyond the Base64 encoding.
    EXPECT_EQ(DecodeBase64(stored)->size(), Gbk::Encode(path).size());
    // Using a different key to unseal, or to seal, changes the result.
    EXPECT_NE(Utf8(SealedValue::Unseal(stored, "qvy")), Utf8(path));
    EXPECT_NE(Utf8(SealedValue::Seal(path, "abc")), Utf8(stored));
}

TEST(SealedValueTest, UnsealGivesNothingForForeignValues)
{
    // Text up to the first zero byte: a value whose first deciphered byte is zero holds no text.
    const QString zeroFirst = SealedValue::Seal(QString(QChar(0)) + QStringLiteral("abc"));
    // Empty text, malformed Base64, a trailing space and the zero-first value all unseal to empty
    // text.
    const QString cases[] = {"", "1", "hello!", "gg=", "gg== ", zeroFirst};
    for (const QString& stored : cases)
        EXPECT_EQ(Utf8(SealedValue::Unseal(stored)), "") << Utf8(stored);

    // Text after a zero byte is dropped, so "ab", zero, "cd" comes back as "ab".
    EXPECT_EQ(Utf8(SealedValue::Unseal(SealedValue::Seal(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")))),
              "ab");
}
