/*
 * Checks SpeechCache's naming, path and housekeeping rules. A cache name is the MD5 digest of a
 * key in upper-case hex, with each byte's leading zero dropped. A cache path is the folder ending
 * in one forward slash plus that name and .WAV. Only names of that form count as cache files.
 * Clear deletes only such files and reports each plain file it looks at to a callback. Trim
 * deletes the oldest cache files by modification time until the rest fit a byte limit, sparing one
 * given file and every file outside the cache form.
 */
#include "counter/services/speech/SpeechCache.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "common/GbkCodec.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Converts to std::string so that gtest prints the names readably on failure.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

TEST(SpeechCacheTest, NamesWriteEachDigestByteWithoutLeadingZero)
{
    struct Case
    {
        QByteArray key;
        const char* name;
    };
    const Case cases[] = {
        // MD5 d41d8cd98f00b204e9800998ecf8427e: the bytes 00, 04 and 09 lose their leading zero.
        {QByteArray(), "D41D8CD98F0B24E980998ECF8427E"},
        // MD5 0cc175b9c0f1b6a831c399e269772661: a first byte below 0x10 is one digit.
        {QByteArray("a"), "CC175B9C0F1B6A831C399E269772661"},
        // A call text for network voice 3 at speed 10. MD5 71727c6ddc73e9fd467c813a001081a7.
        {Gbk::Encode(QStringLiteral("请注意,12号机呼叫网管3100010")), "71727C6DDC73E9FD467C813A01081A7"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Utf8(SpeechCache::MakeSpeechCacheName(test.key)), test.name) << test.key.toHex().constData();
}

TEST(SpeechCacheTest, FolderAlwaysEndsInOneSeparator)
{
    // A trailing backslash becomes a forward slash, an existing slash is not doubled, and an empty
    // folder becomes "/".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/srv/cafe/msc"), QStringLiteral("/srv/cafe/msc/")},
        {QStringLiteral("/srv/cafe/msc/"), QStringLiteral("/srv/cafe/msc/")},
        {QStringLiteral("msc\\"), QStringLiteral("msc/")},
        {QString(), QStringLiteral("/")},
    };
    for (const auto& [folder, expected] : cases)
        EXPECT_EQ(Utf8(SpeechCache::EnsureTrailingSeparator(folder)), Utf8(expected)) << Utf8(folder);
    // Folder, separator, digest name and upper-case .WAV.
    EXPECT_EQ(Utf8(SpeechCache::FilePath(QStringLiteral("/srv/msc"), QByteArray("a"))),
              "/srv/msc/CC175B9C0F1B6A831C399E269772661.WAV");
}

TEST(SpeechCacheTest, RecognisesOnlyTheCacheFileForm)
{
    // The accepted form is 1 to 32 upper-case hex digits followed by .wav in any letter case, and
    // nothing after it.
    const std::pair<const char*, bool> cases[] = {
        {"D41D8CD98F0B24E980998ECF8427E.WAV", true},
        {"0.wav", true},
        {"71727C6DDC73E9FD467C813A01081A7.Wav", true},
        {"0123456789ABCDEF0123456789ABCDEF.WAV", true},   // 32 digits
        {"0123456789ABCDEF0123456789ABCDEF0.WAV", false}, // 33 digits
        {"d41d8cd9.WAV", false},                          // lower-case digits
        {".WAV", false},
        {"背景音乐.wav", false},
        {"ABC.WAV.tmp", false},
        {"ABC.MP3", false},
    };
    for (const auto& [name, isCacheFile] : cases)
        EXPECT_EQ(SpeechCache::IsCacheFileName(QString::fromUtf8(name)), isCacheFile) << name;
}

TEST(SpeechCacheTest, ClearDeletesOnlyCacheFilesAndCountsThem)
{
    TempProgramFolder folder;
    const QStringList cacheFiles{QStringLiteral("msc/ABC.WAV"), QStringLiteral("msc/0.wav")};
    const QStringList otherFiles{
        QStringLiteral("msc/背景音乐.wav"), QStringLiteral("msc/abc.wav"), QStringLiteral("msc/notes.txt")};
    for (const QString& file : cacheFiles + otherFiles)
        folder.WriteFile(file, "RIFF");
    // A folder with a cache file's name is no file of the cache.
    ASSERT_TRUE(QDir().mkpath(folder.FilePath(QStringLiteral("msc/DEF.WAV"))));

    int afterEach = 0;
    // The callback runs after each of the 5 plain files (two cache files and three others) but not
    // for the DEF.WAV folder. Only the 2 cache files are deleted and counted.
    EXPECT_EQ(SpeechCache::Clear(folder.FilePath(QStringLiteral("msc")),
                                 [&] {
                                     ++afterEach;
                                     return true;
                                 }),
              2);
    EXPECT_EQ(afterEach, 5); // every plain file, deleted or not
    for (const QString& file : cacheFiles)
        EXPECT_FALSE(QFile::exists(folder.FilePath(file))) << Utf8(file);
    for (const QString& file : otherFiles)
        EXPECT_TRUE(QFile::exists(folder.FilePath(file))) << Utf8(file);
    EXPECT_TRUE(QDir(folder.FilePath(QStringLiteral("msc/DEF.WAV"))).exists());

    // A second clear finds nothing left, and a missing folder also gives 0.
    EXPECT_EQ(SpeechCache::Clear(folder.FilePath(QStringLiteral("msc"))), 0);
    EXPECT_EQ(SpeechCache::Clear(folder.FilePath(QStringLiteral("missing"))), 0);
}

// Cache files of 100 bytes written a minute apart, "1.WAV" the oldest, beside a file of the staff's.
TEST(SpeechCacheTest, TrimDeletesTheOldestCacheFilesUntilTheRestFit)
{
    const struct
    {
        qint64 maxBytes;
        const char* keep;
        QStringList left;
    } cases[] = {
        {400, "", {"1.WAV", "2.WAV", "3.WAV", "4.WAV"}},
        {399, "", {"2.WAV", "3.WAV", "4.WAV"}},
        {150, "", {"4.WAV"}},
        {250, "1.WAV", {"1.WAV", "4.WAV"}}, // the file just made stays however old it looks
        {0, "4.WAV", {"4.WAV"}},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        // Times a minute apart from a day back give the files a strict age order, 1.WAV being the
        // oldest.
        const QDateTime start = QDateTime::currentDateTime().addDays(-1);
        for (int i = 1; i <= 4; ++i) {
            const QString name = QStringLiteral("%1.WAV").arg(i);
            folder.WriteFile(name, QByteArray(100, 'w'));
            QFile file(folder.FilePath(name));
            // setFileTime needs an open file, hence the open first.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(start.addSecs(60 * i), QFileDevice::FileModificationTime));
        }
        folder.WriteFile(QStringLiteral("staff.wav"), QByteArray(1000, 's'));
        const QString keep = *c.keep ? folder.FilePath(QString::fromLatin1(c.keep)) : QString();
        // Trim returns how many files it deleted, which is 4 minus the cache files left.
        EXPECT_EQ(SpeechCache::Trim(folder.Path(), c.maxBytes, keep), 4 - c.left.size()) << c.maxBytes;
        QStringList expected = c.left;
        expected << QStringLiteral("staff.wav");
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files, QDir::Name), expected) << c.maxBytes << c.keep;
    }
}

} // namespace
