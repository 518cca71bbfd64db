/*
 * Checks that WindowAnnouncementControls reads the announcement settings from widgets found under
 * a root by object name. The controls object is built before any widget exists. Each getter
 * therefore finds its widget at the time of the call and returns a fallback when none is there,
 * and the test reads again after adding the widgets.
 */
#include "counter/services/speech/WindowAnnouncementControls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

// The widget is parented to root, which owns and deletes it. The name is converted from UTF-8
// because the object names are Chinese.
template <typename Widget> Widget* Add(QWidget& root, const char* name)
{
    auto* widget = new Widget(&root);
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

TEST(WindowAnnouncementControlsTest, ReadsTheSettingsPageByObjectName)
{
    QWidget root;
    WindowAnnouncementControls controls(root);
    // Nothing there yet: the documented fallbacks.
    EXPECT_FALSE(controls.NetworkEngineChosen());
    EXPECT_EQ(controls.NetworkVoiceIndex(), -1);
    EXPECT_EQ(controls.SpeedPosition(), 10);
    // With no combo the repeat count is 1, not 0.
    EXPECT_EQ(controls.RepeatCount(PromptRow::Timed), 1);
    EXPECT_FALSE(controls.PromptSwitch(PromptRow::Call));

    Add<QRadioButton>(root, "设置单选本地引擎")->setChecked(true);
    auto* network = Add<QRadioButton>(root, "设置单选网络引擎");
    auto* localVoices = Add<QComboBox>(root, "设置本地引擎组合框");
    // After addItems the combo's current index is 0, which is what NetworkVoiceIndex reports.
    Add<QComboBox>(root, "设置网络引擎组合框")->addItems({QStringLiteral("小燕"), QStringLiteral("小齐")});
    auto* speed = Add<QSlider>(root, "设置语速");
    speed->setRange(0, 20);
    speed->setValue(13);
    Add<QLineEdit>(root, "设置缓存路径")->setText(QStringLiteral("/srv/msc"));
    auto* songVolume = Add<QSlider>(root, "滑块条2");
    songVolume->setRange(0, 100);
    songVolume->setValue(70);
    // The slider keeps its default range, so 9 is read as is.
    Add<QSlider>(root, "滑块条3")->setValue(9);
    auto* timedCount = Add<QComboBox>(root, "设置定时播报次数");
    // The count comes from the number at the start of the item text, so "3次" reads as 3.
    timedCount->addItems({QStringLiteral("1"), QStringLiteral("3次")});
    timedCount->setCurrentIndex(1);
    Add<QLineEdit>(root, "设置定时提示音")->setText(QStringLiteral("/srv/data/定时提示音.mp3"));
    Add<QCheckBox>(root, "选择框2")->setChecked(true);
    Add<QCheckBox>(root, "选择框10")->setChecked(true);

    // The local radio button is checked, so the network choice stays false until its own button is
    // checked.
    EXPECT_FALSE(controls.NetworkEngineChosen());
    network->setChecked(true);
    EXPECT_TRUE(controls.NetworkEngineChosen());
    EXPECT_EQ(controls.NetworkVoiceIndex(), 0);
    EXPECT_EQ(controls.SpeedPosition(), 13);
    EXPECT_EQ(controls.CacheFolder().toStdString(), "/srv/msc");
    EXPECT_EQ(controls.SongVolume(), 70);
    EXPECT_EQ(controls.DuckVolume(), 9);
    EXPECT_EQ(controls.RepeatCount(PromptRow::Timed), 3);
    EXPECT_EQ(controls.PromptSound(PromptRow::Timed).toStdString(), "/srv/data/定时提示音.mp3");
    EXPECT_TRUE(controls.PromptSwitch(PromptRow::Timed));
    EXPECT_FALSE(controls.PromptSwitch(PromptRow::Call));
    EXPECT_TRUE(controls.AutoPlayApprovedSongs());

    // Listing the voices is no choice of the staff: the combo's handler does not run.
    int chosen = 0;
    QObject::connect(localVoices, &QComboBox::currentIndexChanged, localVoices, [&] { ++chosen; });
    // Filling the combo must not emit currentIndexChanged, so the counter stays at zero although
    // the combo gains its first item.
    controls.ListLocalVoices({QStringLiteral("Chinese_(Mandarin)"), QStringLiteral("English")});
    EXPECT_EQ(localVoices->count(), 2);
    EXPECT_EQ(chosen, 0);
}

} // namespace
