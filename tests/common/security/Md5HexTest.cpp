#include "common/security/Md5Hex.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "common/security/CryptoHashHex.h"

TEST(Md5HexTest, KnownDigestsInLowerCase)
{
    EXPECT_EQ(Md5Hex("123456"), QStringLiteral("e10adc3949ba59abbe56e057f20f883e"));
    EXPECT_EQ(Md5Hex(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    // GBK bytes C3 DC C2 EB, not the UTF-8 form (whose digest starts a8105204).
    EXPECT_EQ(Md5Hex(Gbk::Encode(QStringLiteral("密码"))), QStringLiteral("d2293e30f0c964c5f6242486aa8a483c"));
}

TEST(Md5HexTest, FlagsPickCaseAndMiddleSixteenDigits)
{
    const QByteArray data("123456");
    EXPECT_EQ(Md5Hex(data, true, false), QStringLiteral("E10ADC3949BA59ABBE56E057F20F883E"));
    // Characters 9 to 24 of the 32: the first and last eight are dropped.
    EXPECT_EQ(Md5Hex(data, true, true), QStringLiteral("49BA59ABBE56E057"));
    EXPECT_EQ(Md5Hex(data, false, true), QStringLiteral("49ba59abbe56e057"));
}

TEST(Md5HexTest, CryptoHashHexFailsToEmptyText)
{
    EXPECT_EQ(CryptoHashHex("123456", CalgMd5, 16), QStringLiteral("E10ADC3949BA59ABBE56E057F20F883E"));
    EXPECT_EQ(CryptoHashHex("123456", CalgMd5, 64), QStringLiteral("E10ADC3949BA59ABBE56E057F20F883E"));
    EXPECT_TRUE(CryptoHashHex("123456", CalgMd5, 15).isEmpty()); // no room for the digest
    EXPECT_TRUE(CryptoHashHex("123456", 0x8004, 20).isEmpty());  // an algorithm we do not offer
}
