#include "common/settings/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/GbkCodec.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RunUnprivileged.h"
#include "tests/support/TempProgramFolder.h"

namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Windows-style file with other sections, a comment, blanks, a line of bytes that are not GBK and LF
// endings, to show what a write keeps.
const QByteArray kMixedFile = "; written by hand\n"
                              "top=before any section\n"
                              "[custom]\n"
                              "prot=20166\n"
                              "\n"
                              "[QVZ]\n"
                              "KhBt = old\n"
                              "raw=\xFF\xFE\n"
                              "\n"
                              "[other]\n"
                              "khbt=other section\n";

} // namespace

TEST(IniFileTest, MissingFileReadsAsEmptyAndTheFirstWriteCreatesIt)
{
    TempProgramFolder folder;
    const QString path = folder.FilePath("server.ini");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "qvz", "khbt")), "");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "qvz", "khbt", "dflt")), "dflt");
    EXPECT_EQ(Utf8(IniFile::ReadValue(QString(), "qvz", "khbt", "dflt")), "dflt");
    EXPECT_FALSE(QFile::exists(path));

    ASSERT_TRUE(IniFile::WriteValue(path, "qvz", "khbt", "gg=="));
    EXPECT_EQ(folder.ReadFile("server.ini"), QByteArray("[qvz]\r\nkhbt=gg==\r\n"));
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "qvz", "khbt")), "gg==");
}

TEST(IniFileTest, ReadsNamesWithoutRegardToCaseAndEitherLineEnding)
{
    TempProgramFolder folder;
    struct Case
    {
        QString section;
        QString key;
        std::string expected;
    };
    const Case cases[] = {
        {"qvz", "khbt", "old"},      // blanks around name and value dropped
        {"Qvz", "KHBT", "old"},      // case of either name ignored
        {"custom", "prot", "20166"}, //
        {"other", "khbt", "other section"},
        {"qvz", "raw", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // bytes that are not GBK come back as U+FFFD
        {"qvz", "prot", "dflt"},                    // a key of another section
        {"qvz", "top", "dflt"},                     // lines before the first section belong to none
        {"missing", "khbt", "dflt"},
    };
    QByteArray crlf = kMixedFile;
    crlf.replace("\n", "\r\n");
    for (const QByteArray& content : {kMixedFile, crlf}) {
        folder.WriteFile("server.ini", content);
        for (const Case& c : cases) {
            EXPECT_EQ(Utf8(IniFile::ReadValue(folder.FilePath("server.ini"), c.section, c.key, "dflt")), c.expected)
                << Utf8(c.section) << "/" << Utf8(c.key) << (content == crlf ? " CRLF" : " LF");
        }
    }
}

TEST(IniFileTest, ReadTakesTheFirstOccurrenceAndStripsOnePairOfQuotes)
{
    TempProgramFolder folder;
    folder.WriteFile("set.ini",
                     "[a]\r\nk=first\r\nK=second\r\nq=\"quoted\"\r\ns='single'\r\nm=\"mixed'\r\n"
                     "e=\r\n[A]\r\nk=later section\r\nx=only later\r\n");
    const QString path = folder.FilePath("set.ini");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "a", "k")), "first");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "a", "q")), "quoted");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "a", "s")), "single");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "a", "m")), "\"mixed'");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "a", "e", "dflt")), ""); // present but empty is not missing
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, "a", "x", "dflt")), "dflt");
}

// The whole section is taken as single reads take each key: the first section only, names as written,
// values unquoted, every occurrence in file order.
TEST(IniFileTest, ReadSectionListsTheFirstSectionsKeysAsReadsTakeThem)
{
    using Keys = QList<std::pair<QString, QString>>;
    TempProgramFolder folder;
    const QString path = folder.FilePath("set.ini");
    EXPECT_EQ(IniFile::ReadSection(path, "a"), Keys()); // no file
    folder.WriteFile("set.ini",
                     "top=none\r\n[a]\r\nk=first\r\nnot a key\r\n K = \"second\" \r\ne=\r\n[b]\r\nk=b\r\n"
                     "[A]\r\nx=only later\r\n");
    EXPECT_EQ(IniFile::ReadSection(path, "A"), Keys({{"k", "first"}, {"K", "second"}, {"e", ""}}));
    EXPECT_EQ(IniFile::ReadSection(path, "b"), Keys({{"k", "b"}}));
    EXPECT_EQ(IniFile::ReadSection(path, "missing"), Keys());

    folder.WriteFile("set.ini", kMixedFile);
    EXPECT_EQ(IniFile::ReadSection(path, "qvz"),
              Keys({{"KhBt", "old"}, {"raw", QString(2, QChar::ReplacementCharacter)}}));
}

TEST(IniFileTest, WriteKeepsEveryOtherLineAndWritesCrLf)
{
    TempProgramFolder folder;
    folder.WriteFile("server.ini", kMixedFile);
    const QString path = folder.FilePath("server.ini");

    ASSERT_TRUE(IniFile::WriteValue(path, "qvz", "KHBT", "new"));   // replaced where it stands
    ASSERT_TRUE(IniFile::WriteValue(path, "Qvz", "khgg", "added")); // after the section's last line
    ASSERT_TRUE(IniFile::WriteValue(path, "fresh", "key", ""));     // a new section at the end
    EXPECT_EQ(folder.ReadFile("server.ini"),
              QByteArray("; written by hand\r\n"
                         "top=before any section\r\n"
                         "[custom]\r\n"
                         "prot=20166\r\n"
                         "\r\n"
                         "[QVZ]\r\n"
                         "KhBt=new\r\n"
                         "raw=\xFF\xFE\r\n"
                         "khgg=added\r\n"
                         "\r\n"
                         "[other]\r\n"
                         "khbt=other section\r\n"
                         "[fresh]\r\n"
                         "key=\r\n"));
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"server.ini"});
}

TEST(IniFileTest, ValuesAndNamesAreGbkOnDisk)
{
    TempProgramFolder folder;
    const QString path = folder.FilePath("server.ini");
    const QString value = QStringLiteral("/home/网吧/data/呼叫提示音.mp3");
    ASSERT_TRUE(IniFile::WriteValue(path, QStringLiteral("设置"), QStringLiteral("路径"), value));
    EXPECT_EQ(folder.ReadFile("server.ini"),
              "[" + Gbk::Encode(QStringLiteral("设置")) + "]\r\n" + Gbk::Encode(QStringLiteral("路径")) + "=" +
                  Gbk::Encode(value) + "\r\n");
    EXPECT_EQ(Utf8(IniFile::ReadValue(path, QStringLiteral("设置"), QStringLiteral("路径"))), Utf8(value));
}

TEST(IniFileTest, GbkNamesDoNotMatchByTheirBytesCase)
{
    // 0x81 0x41 and 0x81 0x61 are two characters whose second bytes look like "A" and "a". Names compare as
    // text, so the two keys stay apart.
    TempProgramFolder folder;
    folder.WriteFile("a.ini", QByteArray("[s]\r\n\x81\x61=lower\r\n"));
    EXPECT_EQ(Utf8(IniFile::ReadValue(folder.FilePath("a.ini"), "s", Gbk::Decode(QByteArray("\x81\x41")), "none")),
              "none");
    EXPECT_EQ(Utf8(IniFile::ReadValue(folder.FilePath("a.ini"), "s", Gbk::Decode(QByteArray("\x81\x61")), "none")),
              "lower");
}

TEST(IniFileTest, ReadGivesAtMost10239Characters)
{
    TempProgramFolder folder;
    const QString path = folder.FilePath("server.ini");
    const QString lengths[] = {QString(10239, u'a'), QString(10240, u'a'), QString(20000, QChar(0x7F51))};
    for (const QString& value : lengths) {
        ASSERT_TRUE(IniFile::WriteValue(path, "qvz", "k", value));
        EXPECT_EQ(Utf8(IniFile::ReadValue(path, "qvz", "k")), Utf8(value.left(IniFile::kMaxValueLength)))
            << value.size();
    }
}

TEST(IniFileTest, RefusedWritesReturnFalseAndLeaveTheFileAlone)
{
    TempProgramFolder folder;
    folder.WriteFile("server.ini", kMixedFile);
    const QString path = folder.FilePath("server.ini");
    struct Case
    {
        QString section;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"qvz", "khbt", "two\r\n[custom]\r\nprot=1"}, // a line break would add lines of its own
        {"qvz", "khbt", "a\nb"},
        {"qvz", "khbt", QString("a") + QChar(0) + "b"},
        {"qvz", "k=v", "x"},
        {"q]x", "khbt", "x"},
        {"qvz", "", "x"},
        {"", "khbt", "x"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(IniFile::WriteValue(path, c.section, c.key, c.value)) << Utf8(c.section) << "/" << Utf8(c.key);
    EXPECT_EQ(folder.ReadFile("server.ini"), kMixedFile);

    EXPECT_FALSE(IniFile::WriteValue(QString(), "qvz", "khbt", "x"));
    EXPECT_FALSE(IniFile::WriteValue(folder.FilePath("no/such/folder/server.ini"), "qvz", "khbt", "x"));
    EXPECT_FALSE(QDir(folder.FilePath("no")).exists());
    QDir(folder.Path()).mkdir("folder.ini");
    EXPECT_FALSE(IniFile::WriteValue(folder.FilePath("folder.ini"), "qvz", "khbt", "x"));
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"server.ini"});
}

TEST(IniFileTest, WriteThatFailsHalfWayLeavesTheOldFileWhole)
{
    TempProgramFolder folder;
    folder.WriteFile("server.ini", kMixedFile);
    const QString path = folder.FilePath("server.ini");
    {
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(IniFile::WriteValue(path, "qvz", "khgg", QString(100000, u'x')));
    }
    EXPECT_EQ(folder.ReadFile("server.ini"), kMixedFile);
    EXPECT_EQ(FilesIn(folder.Path()), QStringList{"server.ini"}); // no temporary file left behind
    EXPECT_TRUE(IniFile::WriteValue(path, "qvz", "khgg", QString(100000, u'x')));
}

// A disk that fills while a small file is written: every byte of it fits in the writer's buffer, so only
// the flush can see the failure. The old file stays whole, whatever its size against the limit.
TEST(IniFileTest, AFullDiskNeverShortensTheFile)
{
    for (const rlim_t limit : {rlim_t(0), rlim_t(22), rlim_t(kMixedFile.size())}) {
        TempProgramFolder folder;
        folder.WriteFile("server.ini", kMixedFile);
        const QString path = folder.FilePath("server.ini");
        {
            const FileSizeLimit full(limit);
            EXPECT_FALSE(IniFile::WriteValue(path, "qvz", "khgg", "a value that makes the file grow")) << limit;
        }
        EXPECT_EQ(folder.ReadFile("server.ini"), kMixedFile) << limit;
        EXPECT_EQ(FilesIn(folder.Path()), QStringList{"server.ini"}) << limit;
    }
}

TEST(IniFileTest, FolderOrFileWithoutRightsRefusesTheWrite)
{
    RunUnprivileged([] {
        TempProgramFolder folder;
        folder.WriteFile("server.ini", kMixedFile);
        const QString path = folder.FilePath("server.ini");

        QFile::setPermissions(folder.Path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(IniFile::WriteValue(path, "qvz", "khbt", "x"));
        QFile::setPermissions(folder.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(folder.ReadFile("server.ini"), kMixedFile);

        QFile::setPermissions(path, QFile::ReadOwner);
        EXPECT_FALSE(IniFile::WriteValue(path, "qvz", "khbt", "x"));
        EXPECT_EQ(folder.ReadFile("server.ini"), kMixedFile);

        // A file that cannot be read reads as empty and is never replaced by one that holds only the new key.
        QFile::setPermissions(path, QFile::WriteOwner);
        EXPECT_EQ(Utf8(IniFile::ReadValue(path, "custom", "prot", "dflt")), "dflt");
        EXPECT_FALSE(IniFile::WriteValue(path, "qvz", "khbt", "x"));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(folder.ReadFile("server.ini"), kMixedFile);
    });
}
