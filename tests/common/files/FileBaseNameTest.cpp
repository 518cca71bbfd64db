/*
 * Checks FileBaseName against a table of paths: the expected result is the text between the last
 * slash or backslash and the last dot, and it is empty whenever there is no separator, no dot, the
 * last dot sits before the last separator, or nothing lies between them.
 */
#include "common/files/FileBaseName.h"

#include <gtest/gtest.h>

TEST(FileBaseNameTest, TextBetweenLastSeparatorAndLastDot)
{
    struct Case
    {
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\music\\song.mp3"), QStringLiteral("song")},
        {QStringLiteral("/home/cafe/music/晴天.mp3"), QStringLiteral("晴天")},
        {QStringLiteral("/music/a.b.mp3"), QStringLiteral("a.b")},
        {QStringLiteral("a.b"), QString()},                  // no separator
        {QStringLiteral("C:\\a.b\\c"), QString()},           // the last dot lies in a folder name
        {QStringLiteral("C:\\data.old\\readme"), QString()}, // ditto
        {QStringLiteral("/exports/.xls"), QString()},        // nothing between them
        {QStringLiteral("C:\\exports\\.xls"), QString()},
        {QStringLiteral("/music/song"), QString()}, // no dot
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileBaseName(c.path), c.expected) << c.path.toStdString();
}
