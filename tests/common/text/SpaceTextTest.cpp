/*
 * Checks that TrimSpaces trims, and RemoveSpaces deletes, only the ASCII space and the full-width
 * space U+3000. Tabs and newlines are kept, and text made only of those spaces, like a null
 * string, gives a null QString.
 */
#include "common/text/SpaceText.h"

#include <gtest/gtest.h>

TEST(SpaceTextTest, TrimsAndRemovesAsciiAndFullWidthSpacesOnly)
{
    struct Case {
        QString text;
        QString trimmed;
        QString removed;
    };
    const Case cases[] = {
        {QStringLiteral(" 张 三"), QStringLiteral("张 三"), QStringLiteral("张三")},
        {QStringLiteral("\u3000\u3000a\u3000b "), QStringLiteral("a\u3000b"), QStringLiteral("ab")},
        {QStringLiteral("\u3000 \u3000"), QString(), QString()},
        {QString(), QString(), QString()},
        {QStringLiteral("\tx\n"), QStringLiteral("\tx\n"), QStringLiteral("\tx\n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimSpaces(c.text), c.trimmed) << c.text.toStdString();
        EXPECT_EQ(RemoveSpaces(c.text), c.removed) << c.text.toStdString();
    }
}
