/*
 * Tests SeatSettingsWindow over the fixture's settings store. Checkbox 选择框2 is written to Autonote
 * as "1" or "0", and the chosen scheme to Autonotes, radio 1 as "1" and radio 2 as "0". The scheme
 * radios are enabled only while the checkbox is on. Confirm writes both values and accepts the
 * dialog. Cancel writes nothing. A failed write keeps the dialog open.
 */
#include "counter/core/seatlist/SeatSettingsWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include "tests/counter/support/SeatListFixture.h"
#include "tests/support/FindChild.h"

namespace {

// Empty on purpose: TEST_F needs a fixture type, and SeatListFixture supplies the settings and the
// folder.
class SeatSettingsWindowTest : public ::testing::Test, protected SeatListFixture
{
protected:
};

TEST_F(SeatSettingsWindowTest, EmptySettingsShowAutomaticRemarksOff)
{
    SeatSettingsWindow window(settings);
    EXPECT_EQ(window.windowTitle(), "设置");
    EXPECT_TRUE(window.isModal());
    EXPECT_FALSE(FindChild<QCheckBox>(window, "选择框2")->isChecked());
    // With nothing stored, scheme 2 is the one shown.
    EXPECT_TRUE(FindChild<QRadioButton>(window, "单选框2")->isChecked());
    EXPECT_FALSE(FindChild<QRadioButton>(window, "单选框1")->isEnabled());
    EXPECT_FALSE(FindChild<QRadioButton>(window, "单选框2")->isEnabled());
}

TEST_F(SeatSettingsWindowTest, StoredSchemeIsShownAndKeptWhenSwitchedOff)
{
    settings.WriteSetting(Setting::Autonote, "1");
    settings.WriteSetting(Setting::Autonotes, "1");
    SeatSettingsWindow window(settings);
    EXPECT_TRUE(FindChild<QRadioButton>(window, "单选框1")->isChecked());
    EXPECT_TRUE(FindChild<QRadioButton>(window, "单选框1")->isEnabled());

    FindChild<QCheckBox>(window, "选择框2")->click();
    EXPECT_FALSE(FindChild<QRadioButton>(window, "单选框1")->isEnabled());
    FindChild<QPushButton>(window, "按钮确定")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(settings.ReadSetting(Setting::Autonote), "0");
    // Switching off writes Autonote "0" but leaves the stored scheme "1" untouched.
    EXPECT_EQ(settings.ReadSetting(Setting::Autonotes), "1");
}

TEST_F(SeatSettingsWindowTest, SchemeTwoIsStoredAsZero)
{
    SeatSettingsWindow window(settings);
    FindChild<QCheckBox>(window, "选择框2")->click();
    FindChild<QRadioButton>(window, "单选框2")->click();
    FindChild<QPushButton>(window, "按钮确定")->click();
    EXPECT_EQ(settings.ReadSetting(Setting::Autonote), "1");
    EXPECT_EQ(settings.ReadSetting(Setting::Autonotes), "0");
}

TEST_F(SeatSettingsWindowTest, AFailedWriteKeepsTheWindowOpen)
{
    // A directory named dir.ini makes the settings file unwritable. The failure notice fires once
    // and the dialog stays open.
    QDir(folder.Path()).mkdir(QStringLiteral("dir.ini"));
    SettingsStore unwritable(folder.FilePath(QStringLiteral("dir.ini")));
    int failures = 0;
    unwritable.SetWriteFailedNotice([&](const SettingKey&) { ++failures; });
    SeatSettingsWindow window(unwritable);
    window.show();
    FindChild<QPushButton>(window, "按钮确定")->click();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(window.isVisible()) << "nothing was saved, so nothing closes as if it had been";
    EXPECT_NE(window.result(), QDialog::Accepted);
}

TEST_F(SeatSettingsWindowTest, QuitWritesNothing)
{
    SeatSettingsWindow window(settings);
    FindChild<QCheckBox>(window, "选择框2")->click();
    FindChild<QPushButton>(window, "按钮取消")->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // An empty read means the cancelled dialog wrote nothing.
    EXPECT_EQ(settings.ReadSetting(Setting::Autonote), "");
}

} // namespace
