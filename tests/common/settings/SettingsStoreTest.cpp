#include "common/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include "common/GbkCodec.h"
#include "common/settings/SealedValue.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempProgramFolder.h"

namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

class SettingsStoreTest : public ::testing::Test
{
protected:
    TempProgramFolder m_folder;
    SettingsStore m_store{SettingsStore::FilePathIn(m_folder.Path())};

    void WriteIni(const QByteArray& bytes) { m_folder.WriteFile("server.ini", bytes); }
    QByteArray Ini() const { return m_folder.ReadFile("server.ini"); }
};

} // namespace

TEST_F(SettingsStoreTest, ReadGivesTheDefaultWhenThereIsNoText)
{
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khbt)), "欢迎光临XX网吧!"); // no file
    EXPECT_FALSE(QFile::exists(m_store.FilePath()));                        // and a read creates none

    const QByteArray zeroFirst = SealedValue::Seal(QString(QChar(0)) + "x").toLatin1();
    const QByteArray files[] = {
        "[custom]\r\nprot=20166\r\n",          // no section
        "[qvz]\r\nkhgg=gg==\r\n",              // no key
        "[qvz]\r\nkhbt=\r\n",                  // empty value
        "[qvz]\r\nkhbt=hello!\r\n",            // not Base64
        "[qvz]\r\nkhbt=1\r\n",                 // plain text written by hand
        "[other]\r\nkhbt=gg==\r\n",            // another section
        "[qvz]\r\nkhbt=" + zeroFirst + "\r\n", // deciphers to a zero byte first
    };
    for (const QByteArray& file : files) {
        WriteIni(file);
        EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khbt)), "欢迎光临XX网吧!") << file.constData();
    }

    WriteIni("[qvz]\r\nkhbt=gg==\r\n");
    EXPECT_EQ(Utf8(SettingsStore().ReadSetting(Setting::Khbt)), "欢迎光临XX网吧!"); // no path yet
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khbt)), "1");
}

TEST_F(SettingsStoreTest, WritesSealedValuesAndReadsThemBack)
{
    ASSERT_TRUE(m_store.WriteSetting(Setting::Songok, "1"));
    ASSERT_TRUE(m_store.WriteSetting(Setting::Xsxp, QStringLiteral("假")));
    ASSERT_TRUE(m_store.WriteSetting(Setting::Calljg, "100"));
    EXPECT_EQ(Ini(), QByteArray("[qvz]\r\nsongok=gg==\r\nxsxp=Dzs=\r\ncalljg=gtKS\r\n"));

    const QString path = QStringLiteral("/home/网吧/音乐/呼叫.mp3");
    ASSERT_TRUE(m_store.WriteSetting(Setting::Sercalls, path));
    EXPECT_FALSE(Ini().contains(Gbk::Encode(path))); // never in the clear
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Sercalls)), Utf8(path));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Xsxp)), "假");
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Calljg)), "100");

    // Another copy of the store sees the change at once: the file is the store.
    ASSERT_TRUE(SettingsStore(m_store.FilePath()).WriteSetting(Setting::Calljg, "10"));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Calljg)), "10");
}

// The store reads the file again only when it changed; every change must still reach the next read: by
// the store or a copy, by another writer at once after the last read (in the same tick of the file's clock,
// same size) and after the store has trusted what it read.
TEST_F(SettingsStoreTest, EveryChangeOfTheFileReachesTheNextRead)
{
    const QByteArray one = "[qvz]\r\nkhwb=gg==\r\n";  // "1"
    const QByteArray zero = "[qvz]\r\nkhwb=gw==\r\n"; // "0", the same size
    const SettingsStore copy = m_store;

    WriteIni(one);
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "1");
    WriteIni(zero); // in place, at once
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "0");

    // Read long after the last change, then changed in place with the same size.
    WriteIni(one);
    const QDateTime past = QDateTime::currentDateTime().addSecs(-60);
    QFile file(m_store.FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "1");
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "1");
    WriteIni(zero);
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "0");

    ASSERT_TRUE(copy.WriteSetting(Setting::Khwb, QStringLiteral("星空网吧")));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "星空网吧");
    ASSERT_TRUE(SettingsStore(m_store.FilePath()).WriteSetting(Setting::Khwb, QStringLiteral("月亮网吧")));
    EXPECT_EQ(Utf8(copy.ReadSetting(Setting::Khwb)), "月亮网吧");

    ASSERT_TRUE(QFile::remove(m_store.FilePath()));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "XX网吧");
}

TEST_F(SettingsStoreTest, NamesMatchWithoutRegardToCase)
{
    WriteIni("[QVZ]\r\nKHBT=ZgQ=\r\n");
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khbt)), "真");
    ASSERT_TRUE(m_store.WriteSetting(Setting::Khbt, "0"));
    EXPECT_EQ(Ini(), QByteArray("[QVZ]\r\nKHBT=gw==\r\n"));
}

TEST_F(SettingsStoreTest, ClearingAValueStoresItEmptyAndBringsBackTheDefault)
{
    ASSERT_TRUE(m_store.WriteSetting(Setting::Khwb, QStringLiteral("星空网吧")));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "星空网吧");
    ASSERT_TRUE(m_store.WriteSetting(Setting::Khwb, ""));
    EXPECT_EQ(Ini(), QByteArray("[qvz]\r\nkhwb=\r\n"));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khwb)), "XX网吧");
}

TEST_F(SettingsStoreTest, PortStaysPlainAndIsNeverRewritten)
{
    EXPECT_EQ(Utf8(m_store.ReadPortText()), "");
    WriteIni("[Custom]\r\nPROT= 7000 \r\n[qvz]\r\nsongok=gg==\r\n");
    ASSERT_TRUE(m_store.WriteSetting(Setting::Songok, "0"));
    ASSERT_TRUE(m_store.WriteSetting(Setting::Showout, "1"));
    EXPECT_EQ(Ini(), QByteArray("[Custom]\r\nPROT= 7000 \r\n[qvz]\r\nsongok=gw==\r\nshowout=gg==\r\n"));
    EXPECT_EQ(Utf8(m_store.ReadPortText()), "7000");
}

TEST_F(SettingsStoreTest, FailedWriteReportsFalseAndKeepsTheOldFile)
{
    WriteIni("[qvz]\r\nkhbt=gg==\r\n");
    EXPECT_FALSE(SettingsStore().WriteSetting(Setting::Khbt, "x"));
    EXPECT_FALSE(SettingsStore(m_folder.FilePath("gone/server.ini")).WriteSetting(Setting::Khbt, "x"));
    QDir(m_folder.Path()).mkdir("dir.ini");
    EXPECT_FALSE(SettingsStore(m_folder.FilePath("dir.ini")).WriteSetting(Setting::Khbt, "x"));
    EXPECT_EQ(Ini(), QByteArray("[qvz]\r\nkhbt=gg==\r\n"));
}

// A disk that fills while the settings are saved: the staff are told, and every setting stays.
TEST_F(SettingsStoreTest, AFullDiskCallsTheNoticeAndKeepsTheFile)
{
    const QByteArray before = "[qvz]\r\nkhbt=gg==\r\n[custom]\r\nprot=20166\r\n";
    WriteIni(before);
    QStringList noticed;
    m_store.SetWriteFailedNotice([&](const SettingKey& key) { noticed << key.name.toString(); });
    {
        const FileSizeLimit full(22);
        EXPECT_FALSE(m_store.WriteSetting(Setting::Sinvol, "5"));
    }
    EXPECT_EQ(noticed, QStringList{"sinvol"});
    EXPECT_EQ(Ini(), before);
}

TEST_F(SettingsStoreTest, EveryFailedWriteCallsTheNoticeWithItsKey)
{
    QStringList noticed;
    const auto notice = [&](const SettingKey& key) { noticed << key.name.toString(); };
    QDir(m_folder.Path()).mkdir("dir.ini");
    SettingsStore failing(m_folder.FilePath("dir.ini"));
    failing.SetWriteFailedNotice(notice);
    const SettingsStore copy = failing; // a copy tells the same listener
    EXPECT_FALSE(failing.WriteSetting(Setting::Khbt, "x"));
    EXPECT_FALSE(copy.WriteSetting(Setting::Sinvol, "5"));
    SettingsStore working(m_folder.FilePath("server.ini"));
    working.SetWriteFailedNotice(notice);
    EXPECT_TRUE(working.WriteSetting(Setting::Khbt, "x"));
    EXPECT_EQ(noticed, QStringList({"khbt", "sinvol"}));
}

TEST_F(SettingsStoreTest, TextBeyondTheReadLimitReadsAsTheDefault)
{
    // 7,677 GBK bytes seal to 10,236 characters, inside the 10,239 a read gives; one byte more does not fit.
    const QString fits = QString(3838, QChar(0x7F51)) + "a";
    ASSERT_EQ(Gbk::Encode(fits).size(), 7677);
    ASSERT_TRUE(m_store.WriteSetting(Setting::Khgg, fits));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khgg)), Utf8(fits));

    ASSERT_TRUE(m_store.WriteSetting(Setting::Khgg, fits + "b"));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Khgg)), "网吧最新公告!");
}

TEST_F(SettingsStoreTest, EveryKeyHasOneNameAndReadsItsDefaultFromAnEmptyFile)
{
    const std::span<const SettingKey> keys = Setting::All();
    EXPECT_EQ(keys.size(), 66u);
    QSet<QString> names;
    for (const SettingKey& key : keys) {
        const QString name = key.name.toString();
        EXPECT_FALSE(names.contains(name)) << Utf8(name);
        names.insert(name);
        EXPECT_EQ(name, name.toLower());
        EXPECT_EQ(Utf8(m_store.ReadSetting(key)), Utf8(m_store.DefaultOf(key))) << Utf8(name);
    }
}

TEST_F(SettingsStoreTest, DefaultsFollowTheReadingServices)
{
    const std::pair<SettingKey, std::string> cases[] = {
        {Setting::Dsongt, "4194048"}, // the hours gate: 8:00 to 21:59
        {Setting::Songyqq, ""},       // the price message and the review
        {Setting::Songzfq, "1"},      // the review that charges it
        {Setting::Speechspeed, "10"},
        {Setting::Callhjlx, "7"},
        {Setting::Cjljcs, "30"},
        {Setting::Sercallb, "真"},
        {Setting::Callmod, "请注意,{bzm}号机{hjlx}"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(Utf8(m_store.DefaultOf(key)), expected) << Utf8(key.name.toString());
}

TEST_F(SettingsStoreTest, PathDefaultsLieInTheProgramFolder)
{
    const QString folder = QDir(m_folder.Path()).absolutePath();
    EXPECT_EQ(Utf8(m_store.FilePath()), Utf8(folder + "/server.ini"));
    EXPECT_EQ(Utf8(m_store.ReadSetting(Setting::Wavtmp)), Utf8(folder + "/msc/"));
    EXPECT_EQ(Utf8(m_store.DefaultOf(Setting::Sercalls)), Utf8(folder + QStringLiteral("/data/呼叫提示音.mp3")));
    EXPECT_EQ(Utf8(m_store.DefaultOf(Setting::Giftzj)), Utf8(folder + QStringLiteral("/data/中奖音乐.wav")));
    // Before the path is set the program folder is the current directory (TempProgramFolder made it so).
    EXPECT_EQ(Utf8(SettingsStore().DefaultOf(Setting::Wavtmp)), Utf8(QDir::currentPath() + "/msc/"));
}
