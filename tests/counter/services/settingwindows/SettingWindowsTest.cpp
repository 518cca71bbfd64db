/*
 * Tests the call-announcement and song settings dialogs. Each dialog uses a settings file in a
 * temp folder, a test database with three computers, and a RecordingSeatLink that records frames
 * sent to seats. Preview callbacks append to m_previewed, and the call window's preview also runs
 * m_duringPreview inside it. Stop callbacks count into m_stops, and the song window reports
 * messages into m_messages. The tests cover pushing call buttons to seats, template preview and
 * placeholders, which close stops a preview, song hours and fees, and failed writes keeping a
 * dialog open.
 */
#include "counter/services/settingwindows/CallAnnounceSettingsWindow.h"
#include "counter/services/settingwindows/SongSettingsWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/protocol/MessageCatalogue.h"
#include "common/settings/SettingsStore.h"
#include "tests/counter/support/HandlerFixture.h"
#include "tests/support/FindChild.h"
#include "tests/support/TempProgramFolder.h"
#include "tests/support/TestDatabase.h"

namespace {

class SettingWindowsTest : public ::testing::Test
{
protected:
    // PC-1 and PC-2 are online with CIDs 11 and 12, and PC-3 is offline; frames go only to the
    // online connection ids.
    SettingWindowsTest()
    {
        EXPECT_TRUE(m_db->Execute(QStringLiteral("INSERT INTO computer (nam,ip,online,CID) VALUES "
                                                 "('PC-1','10.0.0.1',1,11),('PC-2','10.0.0.2',1,12),"
                                                 "('PC-3','10.0.0.3',0,13)")));
    }

    std::unique_ptr<CallAnnounceSettingsWindow> CallWindow() { return CallWindow(m_settings); }
    // Lets a test build the window over a different settings store, such as an unwritable one.
    std::unique_ptr<CallAnnounceSettingsWindow> CallWindow(const SettingsStore& settings)
    {
        return std::make_unique<CallAnnounceSettingsWindow>(
            *m_db,
            m_seats,
            settings,
            [this](const QString& text) {
                m_previewed.append(text);
                if (m_duringPreview)
                    m_duringPreview();
            },
            [this] { ++m_stops; });
    }

    std::unique_ptr<SongSettingsWindow> SongWindow() { return SongWindow(m_settings); }
    std::unique_ptr<SongSettingsWindow> SongWindow(const SettingsStore& settings)
    {
        return std::make_unique<SongSettingsWindow>(
            settings,
            [this](const QString& text) { m_previewed.append(text); },
            [this] { ++m_stops; },
            [this](const QString& text) { m_messages.append(text); });
    }

    TempProgramFolder m_folder;
    TestDatabase m_db;
    // The file lives in the temp folder, so each test starts from the dialogs' defaults.
    SettingsStore m_settings{SettingsStore::FilePathIn(m_folder.Path())};
    RecordingSeatLink m_seats;
    QStringList m_previewed;
    QStringList m_messages;
    // Runs inside a call preview, so a test can act while the preview plays.
    std::function<void()> m_duringPreview;
    int m_stops = 0;
};

TEST_F(SettingWindowsTest, CallButtonsArePushedToOnlineSeatsOnlyWhenChanged)
{
    auto window = CallWindow();
    EXPECT_TRUE(FindChild<QCheckBox>(*window, "选择框2")->isChecked());
    // Unticking 选择框2 and saving sends MsgCallButtons with body "5" to each online seat and stores
    // "5".
    FindChild<QCheckBox>(*window, "选择框2")->click();
    FindChild<QPushButton>(*window, "按钮1")->click();
    ASSERT_EQ(m_seats.sent.size(), 2u);
    for (const SentFrame& frame : m_seats.sent) {
        EXPECT_EQ(frame.command, MsgCallButtons);
        EXPECT_EQ(frame.body, QByteArray("5"));
    }
    EXPECT_EQ(m_seats.sent[0].connectionId, 11);
    EXPECT_EQ(m_seats.sent[1].connectionId, 12);
    EXPECT_EQ(m_settings.ReadSetting(Setting::Callhjlx), QStringLiteral("5"));

    m_seats.sent.clear();
    // A new window reads the stored value, so the box starts unticked. Saving without a change
    // sends nothing.
    auto again = CallWindow();
    EXPECT_FALSE(FindChild<QCheckBox>(*again, "选择框2")->isChecked());
    FindChild<QPushButton>(*again, "按钮1")->click();
    EXPECT_TRUE(m_seats.sent.empty());
}

TEST_F(SettingWindowsTest, CallTemplatePreviewIntervalAndPlaceholders)
{
    auto window = CallWindow();
    auto* callTemplate = FindChild<QLineEdit>(*window, "呼叫模板");
    EXPECT_EQ(callTemplate->text(), QStringLiteral("请注意,{bzm}号机{hjlx}"));
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框3")->text(), QStringLiteral("0"));

    // The preview fills {bzm} and {hjlx} with sample text and leaves the unknown {fjxx} as it is.
    callTemplate->setText(QStringLiteral("{bzm}号机{hjlx},{fjxx}"));
    FindChild<QPushButton>(*window, "设置预听按钮6")->click();
    EXPECT_EQ(m_previewed, QStringList{QStringLiteral("备注名号机呼叫网管,{fjxx}")});

    // A label adds its placeholder at the caret and takes it away again.
    callTemplate->setText(QStringLiteral("请注意"));
    // Caret 3 is just after "请注意", so the first click inserts {ip} there and the second click
    // removes it.
    callTemplate->setCursorPosition(3);
    FindChild<QToolButton>(*window, "标签{机器IP}")->click();
    EXPECT_EQ(callTemplate->text(), QStringLiteral("请注意{ip}"));
    FindChild<QToolButton>(*window, "标签{机器IP}")->click();
    EXPECT_EQ(callTemplate->text(), QStringLiteral("请注意"));

    // "abc" is stored as typed, but a new window shows it as 0.
    FindChild<QLineEdit>(*window, "编辑框3")->setText(QStringLiteral("abc"));
    FindChild<QPushButton>(*window, "按钮1")->click();
    EXPECT_EQ(m_settings.ReadSetting(Setting::Calljg), QStringLiteral("abc"));
    EXPECT_EQ(FindChild<QLineEdit>(*CallWindow(), "编辑框3")->text(), QStringLiteral("0"));
}

TEST_F(SettingWindowsTest, ClosingEndsOnlyItsOwnPreview)
{
    auto window = CallWindow();
    // Closing while no preview plays calls no stop.
    FindChild<QPushButton>(*window, "按钮2")->click();
    EXPECT_EQ(m_stops, 0);

    auto previewing = CallWindow();
    // Closing from inside the window's own preview stops that preview once.
    m_duringPreview = [&previewing] { FindChild<QPushButton>(*previewing, "按钮2")->click(); };
    FindChild<QPushButton>(*previewing, "设置预听按钮6")->click();
    EXPECT_EQ(m_stops, 1);
}

TEST_F(SettingWindowsTest, SongSettingsShowTheHoursTheSeatsReallyGet)
{
    auto window = SongWindow();
    // Hours 8 to 21 start ticked and the rest do not.
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(FindChild<QCheckBox>(*window, qPrintable(QStringLiteral("选择框%1").arg(hour + 1)))->isChecked(),
                  hour >= 8 && hour <= 21)
            << hour;
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框1")->text(), QStringLiteral("1"));
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框2")->text(), QStringLiteral("1"));
    EXPECT_FALSE(FindChild<QLineEdit>(*window, "编辑框1")->isEnabled());
    EXPECT_TRUE(FindChild<QCheckBox>(*window, "选择框25")->isChecked());
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框3")->text(), QStringLiteral("0"));
    FindChild<QPushButton>(*window, "设置预听按钮6")->click();
    EXPECT_EQ(m_previewed, QStringList{QStringLiteral("即将播放1号机点播示例歌手 的 示例歌曲,祝福信息")});
    // With the default hours the store gets "4194048"; with no hour ticked, "0".
    EXPECT_TRUE(window->SaveSongSettings());
    EXPECT_EQ(m_settings.ReadSetting(Setting::Dsongt), QStringLiteral("4194048"));

    auto none = SongWindow();
    for (int hour = 0; hour < 24; ++hour)
        FindChild<QCheckBox>(*none, qPrintable(QStringLiteral("选择框%1").arg(hour + 1)))->setChecked(false);
    EXPECT_TRUE(none->SaveSongSettings());
    EXPECT_EQ(m_settings.ReadSetting(Setting::Dsongt), QStringLiteral("0"));
}

TEST_F(SettingWindowsTest, SongFeesBelowOneYuanAreRefused)
{
    auto window = SongWindow();
    auto* fee = FindChild<QCheckBox>(*window, "选择框26");
    // Ticking 选择框26 enables the price field and locks 选择框25 while keeping it ticked.
    fee->click();
    EXPECT_TRUE(FindChild<QLineEdit>(*window, "编辑框1")->isEnabled());
    EXPECT_FALSE(FindChild<QCheckBox>(*window, "选择框25")->isEnabled());
    EXPECT_TRUE(FindChild<QCheckBox>(*window, "选择框25")->isChecked());

    FindChild<QLineEdit>(*window, "编辑框1")->setText(QStringLiteral("0.5"));
    FindChild<QLineEdit>(*window, "编辑框3")->setText(QStringLiteral("-5"));
    // A price of 0.5 is refused with a message and nothing is written, including the -5 typed
    // beside it.
    EXPECT_FALSE(window->SaveSongSettings());
    EXPECT_EQ(m_messages, QStringList{QStringLiteral("点歌价格不能低于1元!")});
    EXPECT_EQ(m_settings.ReadSetting(Setting::Songyq), QString());
    EXPECT_EQ(m_settings.ReadSetting(Setting::Songyqq), QString());

    FindChild<QLineEdit>(*window, "编辑框1")->setText(QStringLiteral("1"));
    EXPECT_TRUE(window->SaveSongSettings());
    EXPECT_EQ(m_settings.ReadSetting(Setting::Songyqq), QStringLiteral("1"));
    EXPECT_EQ(m_settings.ReadSetting(Setting::Songyq), QStringLiteral("1"));
    // Once the price is 1 the save goes through, and Songjg is stored as 0 although 编辑框3 still
    // holds -5.
    EXPECT_EQ(m_settings.ReadSetting(Setting::Songjg), QStringLiteral("0"));
}

TEST_F(SettingWindowsTest, FailedWritesKeepTheWindowsOpen)
{
    // A folder where the settings file should be: every write fails.
    QDir(m_folder.Path()).mkdir(QStringLiteral("dir.ini"));
    SettingsStore unwritable(m_folder.FilePath(QStringLiteral("dir.ini")));
    int failures = 0;
    // Counts the failed writes the store reports.
    unwritable.SetWriteFailedNotice([&](const SettingKey&) { ++failures; });

    auto call = CallWindow(unwritable);
    call->show();
    // Unticking 选择框2 changes the call buttons, so saving has to write and to send.
    FindChild<QCheckBox>(*call, "选择框2")->click();
    FindChild<QPushButton>(*call, "按钮1")->click();
    EXPECT_GE(failures, 1);
    EXPECT_TRUE(call->isVisible()) << "nothing was saved, so nothing closes as if it had been";
    EXPECT_NE(call->result(), QDialog::Accepted);
    EXPECT_TRUE(m_seats.sent.empty()) << "the seats are not told a mask the counter did not store";

    failures = 0;
    auto song = SongWindow(unwritable);
    song->show();
    // The song window's 确定 fails the same way and stays open.
    FindChild<QPushButton>(*song, "确定")->click();
    EXPECT_GE(failures, 1);
    EXPECT_TRUE(song->isVisible());
    EXPECT_NE(song->result(), QDialog::Accepted);
}

} // namespace
