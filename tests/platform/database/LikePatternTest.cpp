/*
 * Checks that ContainsPattern, used with backslash as the LIKE escape, matches typed text anywhere
 * in a name. Inside that text, %, _, quotes and backslashes match only themselves.
 */
#include "platform/database/LikePattern.h"

#include <gtest/gtest.h>

#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

TEST(LikePatternTest, TypedWildcardsAndQuotesMatchOnlyThemselves)
{
    TempProgramFolder folder;
    TestDatabase db;
    for (const char* name : {"可'乐%", "可乐", "可'乐x", "100_a", "100ba", "a\\b", "ab"})
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO goods (nam, tm) VALUES (?, ?)"),
                                {QString::fromUtf8(name), QString::fromUtf8(name)}));
    const auto matching = [&](const QString& part) {
        QStringList names;
        auto rows = db->Query(QStringLiteral("SELECT nam FROM goods WHERE nam LIKE ? ESCAPE '\\' ORDER BY ID"),
                              {ContainsPattern(part)});
        for (; rows && !rows->AtEnd(); rows->Next())
            names << rows->Text(0);
        return names;
    };
    EXPECT_EQ(matching(QStringLiteral("可'乐%")), QStringList{QStringLiteral("可'乐%")});
    // Treated as a wildcard, "_" would also match "100ba"; only "100_a" may come back.
    EXPECT_EQ(matching(QStringLiteral("0_")), QStringList{QStringLiteral("100_a")});
    // A lone backslash must be escaped so that it matches the one name containing it.
    EXPECT_EQ(matching(QStringLiteral("\\")), QStringList{QStringLiteral("a\\b")});
    // Plain text matches anywhere in a name: three stored names contain this character.
    EXPECT_EQ(matching(QStringLiteral("乐")).size(), 3);
}
