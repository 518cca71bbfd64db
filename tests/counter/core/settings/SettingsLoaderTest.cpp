/*
 * Tests ReadLoadedSettings and ReadQuickCallNames against a temporary program folder. The cases
 * cover the defaults of an empty store, how stored text becomes numbers and flags, the fallback
 * for prompt sounds that no longer exist, and the quick-call list read from a GBK file. Each test
 * gets a fresh folder and a store whose file lies inside it. m_folder is declared before m_store,
 * so it exists when the store's path is built.
 */
#include "counter/core/settings/SettingsLoader.h"

#include <gtest/gtest.h>

#include "common/GbkCodec.h"
#include "common/settings/SettingsStore.h"
#include "tests/support/TempProgramFolder.h"

namespace {

// Converts to std::string so gtest prints a mismatch as readable UTF-8.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

class SettingsLoaderTest : public ::testing::Test
{
protected:
    // Indexes by the enum's integer value, so the rows must be laid out in PromptRow order.
    const PromptRowSettings& Row(const LoadedSettings& loaded, PromptRow row)
    {
        return loaded.rows[static_cast<std::size_t>(row)];
    }

    TempProgramFolder m_folder;
    SettingsStore m_store{SettingsStore::FilePathIn(m_folder.Path())};
};

} // namespace

TEST_F(SettingsLoaderTest, AFreshFolderGivesTheDefaults)
{
    const LoadedSettings loaded = ReadLoadedSettings(m_store);
    EXPECT_FALSE(loaded.localEngine);
    EXPECT_EQ(loaded.localVoiceIndex, 0);
    EXPECT_EQ(loaded.networkVoiceIndex, 0);
    EXPECT_EQ(loaded.speechSpeed, 10);
    // The default cache folder is the program folder plus /msc/.
    EXPECT_EQ(loaded.cacheFolder, m_folder.Path() + "/msc/");
    EXPECT_EQ(Utf8(loaded.cacheSizeMb), "800");
    const struct
    {
        PromptRow row;
        const char* sound;
        bool hasPopup;
    } rows[] = {
        {PromptRow::Call, "/data/呼叫提示音.mp3", true},
        {PromptRow::Timed, "/data/定时提示音.mp3", false},
        {PromptRow::Common, "/data/常用提示音.mp3", false},
        {PromptRow::Shopping, "/data/购物提示音.mp3", true},
        {PromptRow::Song, "/data/点歌提示音.mp3", true},
    };
    // Every row defaults to a count of 1 with its prompt on, and its sound lies under the program
    // folder's data folder. Popups are on only for Call, Shopping and Song.
    for (const auto& expected : rows) {
        const PromptRowSettings& row = Row(loaded, expected.row);
        EXPECT_EQ(Utf8(row.countText), "1") << expected.sound;
        EXPECT_EQ(row.soundPath, m_folder.Path() + QString::fromUtf8(expected.sound));
        EXPECT_TRUE(row.promptOn) << expected.sound;
        EXPECT_EQ(row.popupOn, expected.hasPopup) << expected.sound;
    }
    EXPECT_TRUE(loaded.saleReceipt);
    EXPECT_TRUE(loaded.shopReceipt);
    EXPECT_EQ(Utf8(loaded.announcementVolume), "100");
    EXPECT_EQ(Utf8(loaded.songVolume), "100");
    EXPECT_EQ(Utf8(loaded.duckingVolume), "5");
    EXPECT_EQ(Utf8(loaded.seatWindowTitle), "欢迎光临XX网吧!");
    EXPECT_EQ(Utf8(loaded.cafeNotice), "网吧最新公告!");
    EXPECT_EQ(Utf8(loaded.cafeName), "XX网吧");
    EXPECT_TRUE(loaded.showOfflineSeats);
    EXPECT_FALSE(loaded.showRefusedSongs);
    EXPECT_FALSE(loaded.showPlayedSongs);
    EXPECT_FALSE(loaded.onlyRequestedSongs);
    EXPECT_FALSE(loaded.autoPlayApproved);
    EXPECT_TRUE(loaded.quickCallNames.isEmpty());
    EXPECT_TRUE(loaded.autoLottery);
    EXPECT_TRUE(loaded.printVoucher);
    EXPECT_EQ(Utf8(loaded.minOnlineMinutes), "0");
    EXPECT_EQ(Utf8(loaded.drawStopText), "0");
    EXPECT_FALSE(QFile::exists(m_store.FilePath())); // reading writes nothing
}

// Each value checks one conversion rule. Numbers take their leading digits, so "26x" gives 26,
// "2.9" gives 2 and "30分" gives 30. A flag stored as 1 or 0 turns on only for "1", and a word flag
// turns on only for 真. Gifton and Giftsxtj both hold minutes, and the Giftsxtj value is the one
// used.
TEST_F(SettingsLoaderTest, StoredValuesAreReadAsTheirForms)
{
    const struct
    {
        const SettingKey& key;
        const char* value;
    } stored[] = {
        {Setting::Localengine, "1"},  {Setting::Locspeecher, "3"}, {Setting::Netspeecher, "26x"},
        {Setting::Speechspeed, "17"}, {Setting::Sercall, "3"},     {Setting::Timcall, "x2"},
        {Setting::Comcall, "2.9"},    {Setting::Sercallb, "假"},   {Setting::Timcallb, "1"},
        {Setting::Sopcallc, "假"},    {Setting::Xsxp, "假"},       {Setting::Gwxp, "0"},
        {Setting::Vicvol, "40"},      {Setting::Khwb, "星空网吧"}, {Setting::Showout, "0"},
        {Setting::Dsongd, "1"},       {Setting::Dsonge, "真"},     {Setting::Olsong, "1"},
        {Setting::Ausong, "1"},       {Setting::Giftauto, "0"},    {Setting::Giftdyxp, "真"},
        {Setting::Gifton, "45"},      {Setting::Giftsxtj, "30分"}, {Setting::Giftsotpt, "15"},
    };
    // ASSERT stops the test at a failed write, before any reads are judged.
    for (const auto& [key, value] : stored)
        ASSERT_TRUE(m_store.WriteSetting(key, QString::fromUtf8(value)));

    const LoadedSettings loaded = ReadLoadedSettings(m_store);
    EXPECT_TRUE(loaded.localEngine);
    EXPECT_EQ(loaded.localVoiceIndex, 3);
    EXPECT_EQ(loaded.networkVoiceIndex, 26);
    EXPECT_EQ(loaded.speechSpeed, 17);
    EXPECT_EQ(Utf8(Row(loaded, PromptRow::Call).countText), "3");
    EXPECT_EQ(Utf8(Row(loaded, PromptRow::Timed).countText), "0"); // no leading digits
    EXPECT_EQ(Utf8(Row(loaded, PromptRow::Common).countText), "2");
    EXPECT_FALSE(Row(loaded, PromptRow::Call).promptOn);
    EXPECT_FALSE(Row(loaded, PromptRow::Timed).promptOn); // a word flag is on only for "真"
    EXPECT_TRUE(Row(loaded, PromptRow::Common).promptOn);
    EXPECT_FALSE(Row(loaded, PromptRow::Shopping).popupOn);
    EXPECT_TRUE(Row(loaded, PromptRow::Song).popupOn);
    EXPECT_FALSE(loaded.saleReceipt);
    EXPECT_FALSE(loaded.shopReceipt);
    EXPECT_EQ(Utf8(loaded.announcementVolume), "40");
    EXPECT_EQ(Utf8(loaded.cafeName), "星空网吧");
    EXPECT_FALSE(loaded.showOfflineSeats);
    EXPECT_TRUE(loaded.showRefusedSongs);
    EXPECT_FALSE(loaded.showPlayedSongs); // a flag is on only for "1"
    EXPECT_TRUE(loaded.onlyRequestedSongs);
    EXPECT_TRUE(loaded.autoPlayApproved);
    EXPECT_FALSE(loaded.autoLottery);
    EXPECT_FALSE(loaded.printVoucher);
    EXPECT_EQ(Utf8(loaded.minOnlineMinutes), "30"); // the number saved at exit wins over `gifton`
    EXPECT_EQ(Utf8(loaded.drawStopText), "15");
}

// The stored path of a file that exists is kept. The path of a file that was never written falls
// back to that row's file in the data folder.
TEST_F(SettingsLoaderTest, APromptSoundThatIsGoneFallsBackToTheDefault)
{
    m_folder.WriteFile("sounds/门铃.wav", "RIFF");
    const QString kept = m_folder.FilePath("sounds/门铃.wav");
    ASSERT_TRUE(m_store.WriteSetting(Setting::Timcalls, kept));
    ASSERT_TRUE(m_store.WriteSetting(Setting::Sopcalls, m_folder.FilePath("sounds/deleted.mp3")));

    const LoadedSettings loaded = ReadLoadedSettings(m_store);
    EXPECT_EQ(loaded.rows[static_cast<std::size_t>(PromptRow::Timed)].soundPath, kept);
    EXPECT_EQ(loaded.rows[static_cast<std::size_t>(PromptRow::Shopping)].soundPath,
              m_folder.Path() + QStringLiteral("/data/购物提示音.mp3"));
}

// Lines are split on both CRLF and LF. Empty lines are dropped, but spaces around a name are kept,
// as with " 小王".
TEST_F(SettingsLoaderTest, QuickCallNamesAreTheNonEmptyLinesOfTheGbkFile)
{
    m_folder.WriteFile("常用人员.txt", Gbk::Encode(QStringLiteral("张经理\r\n\r\n 小王\r\n网管\n李师傅")));
    EXPECT_EQ(
        ReadQuickCallNames(QuickCallNamesPath()),
        (QStringList{
            QStringLiteral("张经理"), QStringLiteral(" 小王"), QStringLiteral("网管"), QStringLiteral("李师傅")}));
    // ReadLoadedSettings reads the same file written above and finds the four names.
    EXPECT_EQ(ReadLoadedSettings(m_store).quickCallNames.size(), 4);
    // A missing file gives an empty list rather than a failure.
    EXPECT_TRUE(ReadQuickCallNames(m_folder.FilePath("missing.txt")).isEmpty());
}
