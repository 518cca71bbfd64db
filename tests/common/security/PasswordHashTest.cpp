/*
 * Checks that PasswordHash gives the lowercase MD5 hex digest of the password's GBK bytes.
 */
#include "common/security/PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHashTest, HashesTheGbkBytesOfThePassword)
{
    EXPECT_EQ(PasswordHash(QStringLiteral("123456")), QStringLiteral("e14fcd72fc01736928c70c08a0328de5"));
    EXPECT_EQ(PasswordHash(QStringLiteral("密码")), QStringLiteral("d2f0a637706a4ff67f6a21ed070aa25c"));
    // An empty password still hashes, giving the digest of no bytes.
    EXPECT_EQ(PasswordHash(QString()), QStringLiteral("d47674ac2c7e54972b55dccb0338e717"));
}
