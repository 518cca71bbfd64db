/*
 * Tests LotterySettingsWindow over LotteryFixture's settings, database and speech fakes. The
 * window gets two fake sound players with separate logs, one for announcements and one for
 * previews, so a test can show that closing stops only its own sounds. It also gets a file chooser
 * that returns chosenFile. Tests set fields by object name, press buttons, and read what was
 * stored in the settings or shown on the page.
 */
#include "counter/services/timeddraws/LotterySettingsWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "tests/counter/services/lottery/LotteryFixture.h"
#include "tests/support/FindChild.h"

namespace {

class LotterySettingsWindowTest : public LotteryFixture
{
protected:
    // Each call makes a fresh window that reads the settings as they are now.
    std::unique_ptr<LotterySettingsWindow> Open()
    {
        return std::make_unique<LotterySettingsWindow>(
            draws, announcements, preview, [this](QWidget*, const QString&) { return chosenFile; });
    }

    // Sends only a left-button release, with no press, and the placeholder labels react to it.
    static void Click(QWidget& widget)
    {
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &release);
    }

    // Kept apart from the fixture's log, which the preview player writes.
    QStringList announceLog;
    FakeSoundPlayer announcements{announceLog};
    FakeSoundPlayer preview{log};
    QString chosenFile;
};

TEST_F(LotterySettingsWindowTest, ShowsTheDefaultsAndSavesTheSixKeysAsTyped)
{
    // The stored background sound points at a file that does not exist.
    SetSetting(Setting::Giftbg, folder.FilePath(QStringLiteral("gone.wav")));
    auto window = Open();
    // No caption of its own: the product's name, not the executable's.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Morlet网吧语音Selvane"));
    auto* templ = FindChild<QLineEdit>(*window, "呼叫模板");
    EXPECT_EQ(templ->text(), QStringLiteral("恭喜{hjz}号机获得{jxmc},奖品为:{jpmc}{jpsl}"));
    // The template is fully selected on open, so typing replaces it.
    EXPECT_EQ(templ->selectedText(), templ->text());
    // A missing sound file is shown as the default, and 确定 then saves the default.
    EXPECT_EQ(FindChild<QLineEdit>(*window, "抽奖背景音")->text(), settings.DefaultOf(Setting::Giftbg));
    EXPECT_TRUE(FindChild<QCheckBox>(*window, "选择框1")->isChecked());
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框2")->text(), QStringLiteral("30"));

    FindChild<QLineEdit>(*window, "编辑框2")->setText(QStringLiteral("15"));
    // Unchecked, 选择框1 is saved as "0" under Giftzdb.
    FindChild<QCheckBox>(*window, "选择框1")->setChecked(false);
    FindChild<QPushButton>(*window, "按钮1")->click();
    EXPECT_EQ(settings.ReadSetting(Setting::Cjljcs), QStringLiteral("15"));
    EXPECT_EQ(settings.ReadSetting(Setting::Giftzdb), QStringLiteral("0"));
    EXPECT_EQ(settings.ReadSetting(Setting::Giftbg), settings.DefaultOf(Setting::Giftbg));
    // Saving also refreshes the page's claim-expiry label with the new number of minutes.
    EXPECT_EQ(page.ClaimExpiryLabel().text(), QStringLiteral("领奖时间超出15分钟将会过期!"));
}

// server.ini cannot be written (a folder stands in its place): 确定 leaves the window open with what was
// typed; once it can be written, 确定 stores it and closes.
TEST_F(LotterySettingsWindowTest, StaysOpenWhenTheKeysCannotBeWritten)
{
    auto window = Open();
    window->show();
    FindChild<QLineEdit>(*window, "编辑框2")->setText(QStringLiteral("15"));
    // A directory at the settings file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(settings.FilePath()));
    FindChild<QPushButton>(*window, "按钮1")->click();
    EXPECT_TRUE(window->isVisible());
    // The dialog is not accepted, because the failed save leaves its result unchanged.
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(FindChild<QLineEdit>(*window, "编辑框2")->text(), QStringLiteral("15"));

    // Once the directory is removed, the same click saves and closes.
    ASSERT_TRUE(QDir().rmdir(settings.FilePath()));
    FindChild<QPushButton>(*window, "按钮1")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.ReadSetting(Setting::Cjljcs), QStringLiteral("15"));
}

TEST_F(LotterySettingsWindowTest, CancelStoresNothing)
{
    auto window = Open();
    FindChild<QLineEdit>(*window, "编辑框2")->setText(QStringLiteral("15"));
    FindChild<QPushButton>(*window, "按钮2")->click();
    // Nothing was written: the value read back is the default 30, and no settings file was
    // created.
    EXPECT_EQ(settings.ReadSetting(Setting::Cjljcs), QStringLiteral("30"));
    EXPECT_FALSE(QFile::exists(settings.FilePath()));
}

TEST_F(LotterySettingsWindowTest, PlaceholderLabelsInsertThenRemove)
{
    auto window = Open();
    auto* templ = FindChild<QLineEdit>(*window, "呼叫模板");
    templ->setText(QStringLiteral("恭喜"));
    templ->setCursorPosition(2);
    // A click inserts the placeholder at the cursor when the text does not have it.
    Click(*FindChild<QLabel>(*window, "标签49"));
    EXPECT_EQ(templ->text(), QStringLiteral("恭喜{jpmc}"));
    Click(*FindChild<QLabel>(*window, "标签49"));
    EXPECT_EQ(templ->text(), QStringLiteral("恭喜"));
    templ->setText(QStringLiteral("{jpmc}和{jpmc}"));
    Click(*FindChild<QLabel>(*window, "标签49"));
    // When the text already has it, a click removes every occurrence, not only one.
    EXPECT_EQ(templ->text(), QStringLiteral("和"));

    templ->setText(QStringLiteral("{hjz}得{jxmc}{jpmc}{jpsl}"));
    FindChild<QPushButton>(*window, "设置预听按钮6")->click();
    // The spoken preview fills the placeholders with sample values: {hjz} as 三, {jxmc} as 特等奖,
    // {jpmc} as 苹果手机 and {jpsl} as 1部.
    EXPECT_EQ(spoken, QStringList{"三得特等奖苹果手机1部"});
}

TEST_F(LotterySettingsWindowTest, ClosingStopsOnlyItsOwnPreviews)
{
    folder.WriteFile(QStringLiteral("bg.wav"), "RIFF");
    auto window = Open();
    FindChild<QLineEdit>(*window, "抽奖背景音")->setText(folder.FilePath(QStringLiteral("bg.wav")));
    FindChild<QPushButton>(*window, "设置预听按钮1")->click();
    EXPECT_EQ(preview.plays, 1);
    // A call announcement that started after the spoken preview had ended keeps playing.
    FindChild<QPushButton>(*window, "设置预听按钮6")->click();
    // Another sound begins on the announcement player after the spoken preview has ended.
    announcements.StartForeignSound(100);
    window->reject();
    EXPECT_TRUE(log.contains(QStringLiteral("sound stop")));
    EXPECT_FALSE(announceLog.contains(QStringLiteral("sound stop")));
    // Closing stopped the preview player but left the announcement player playing.
    EXPECT_EQ(announcements.State(), PlayerState::Playing);
}

TEST_F(LotterySettingsWindowTest, ClosingDuringTheSpokenPreviewStopsIt)
{
    auto window = Open();
    // The window is closed from inside the spoken preview.
    speakHook = [&] { window->reject(); };
    FindChild<QPushButton>(*window, "设置预听按钮6")->click();
    EXPECT_TRUE(announceLog.contains(QStringLiteral("sound stop")));
}

} // namespace
