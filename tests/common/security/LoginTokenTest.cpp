/*
 * Checks that each LoginToken is 32 lowercase hex digits.
 */
#include "common/security/LoginToken.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(LoginTokenTest, ThirtyTwoLowerCaseHexDigitsThatNeverRepeat)
{
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString token = LoginToken();
        EXPECT_TRUE(form.match(token).hasMatch()) << token.toStdString();
        seen.insert(token);
    }
    // A set of 200 entries means no token repeated across the 200 calls.
    EXPECT_EQ(seen.size(), 200);
}
