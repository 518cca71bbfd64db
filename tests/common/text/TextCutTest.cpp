/*
 * Checks CutText. It keeps the longest prefix of whole characters that fits every limit set in a
 * TextLimit: a count of characters, a count of GBK bytes, or both, with the tighter one winning.
 * An empty limit keeps everything. A surrogate pair is one character and is never split, while a
 * lone surrogate counts as one character by itself.
 */
#include "common/text/TextCut.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"

namespace {

struct CutCase
{
    const char* name;
    QString text;
    TextLimit limit;
    QString kept;
};

TEST(TextCutTest, KeepsWholeCharactersWithinTheLimit)
{
    // One character that takes two UTF-16 code units.
    const QString smile = QString::fromUtf16(u"\U0001F600");
    const CutCase cases[] = {
        {"short text stays", QStringLiteral("PC-07"), {.characters = 2000}, QStringLiteral("PC-07")},
        {"characters, not code units", QStringLiteral("呼叫网管ab"), {.characters = 5}, QStringLiteral("呼叫网管a")},
        {"a pair is one character", smile + smile + u'x', {.characters = 2}, smile + smile},
        {"bytes: ASCII one each", QStringLiteral("abcdef"), {.gbkBytes = 4}, QStringLiteral("abcd")},
        {"bytes: a Chinese character is not split", QStringLiteral("a网吧"), {.gbkBytes = 4}, QStringLiteral("a网")},
        {"bytes: a pair is not split", QStringLiteral("ab") + smile, {.gbkBytes = 5}, QStringLiteral("ab")},
        {"a lone surrogate counts alone", QString(QChar(0xD83D)) + u'x', {.characters = 1}, QString(QChar(0xD83D))},
        {"both limits, the tighter wins",
         QStringLiteral("网吧网吧"),
         {.characters = 3, .gbkBytes = 4},
         QStringLiteral("网吧")},
        {"no limit", QStringLiteral("网吧"), {}, QStringLiteral("网吧")},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(CutText(c.text, c.limit), c.kept) << c.name;
}

TEST(TextCutTest, CutHostNameFitsItsBytesOnTheWire)
{
    // 128 Chinese characters are 256 GBK bytes: one must go, and what stays encodes within 255.
    const QString name = QString(128, QChar(u'网'));
    // 128 two-byte characters make 256 bytes, so one goes and 127 stay, which is 254 bytes.
    const QString kept = CutText(name, {.gbkBytes = 255});
    EXPECT_EQ(kept.size(), 127);
    EXPECT_LE(Gbk::Encode(kept).size(), 255);
}

} // namespace
