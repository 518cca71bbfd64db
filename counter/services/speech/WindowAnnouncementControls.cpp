/*
 * Implements AnnouncementControls by looking up each settings widget by object name under the root
 * at every call, so each value is the one shown at that moment. The five prompt rows' widgets come
 * from a name table indexed by PromptRow. A missing root or widget gives a fixed default instead
 * of failing.
 */
#include "counter/services/speech/WindowAnnouncementControls.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "common/text/NumberText.h"

namespace {

// The object names of one prompt row's count combo, sound path edit and switch.
struct RowControlNames
{
    const char16_t* count;
    const char16_t* sound;
    const char16_t* promptSwitch;
};

// In PromptRow order.
constexpr RowControlNames RowNames[] = {
    {u"设置呼叫播报次数", u"设置呼叫提示音", u"选择框1"},
    {u"设置定时播报次数", u"设置定时提示音", u"选择框2"},
    {u"设置常用播报次数", u"设置常用提示音", u"选择框3"},
    {u"设置购物播报次数", u"设置购物提示音", u"选择框4"},
    {u"设置点歌播报次数", u"设置点歌提示音", u"选择框5"},
};

const RowControlNames& NamesOf(PromptRow row)
{
    // The PromptRow value is the array index, so the enum must keep the order and count of
    // RowNames.
    return RowNames[static_cast<int>(row)];
}

} // namespace

WindowAnnouncementControls::WindowAnnouncementControls(QWidget& root) : m_root(&root) {}

template <typename Widget> Widget* WindowAnnouncementControls::Find(const char16_t* name) const
{
    // QPointer turns null once the root widget is destroyed; every control then reads as missing.
    if (m_root.isNull())
        return nullptr;
    // findChild searches all descendants, and a widget with the right name but another type is not
    // found.
    return m_root->findChild<Widget*>(QString::fromUtf16(name));
}

bool WindowAnnouncementControls::NetworkEngineChosen() const
{
    const auto* radio = Find<QAbstractButton>(u"设置单选网络引擎");
    return radio != nullptr && radio->isChecked();
}

int WindowAnnouncementControls::LocalVoiceIndex() const
{
    const auto* combo = Find<QComboBox>(u"设置本地引擎组合框");
    // -1 is also what a combo with no current item reports.
    return combo != nullptr ? combo->currentIndex() : -1;
}

int WindowAnnouncementControls::NetworkVoiceIndex() const
{
    const auto* combo = Find<QComboBox>(u"设置网络引擎组合框");
    return combo != nullptr ? combo->currentIndex() : -1;
}

int WindowAnnouncementControls::SpeedPosition() const
{
    const auto* slider = Find<QAbstractSlider>(u"设置语速");
    return slider != nullptr ? slider->value() : 10;
}

QString WindowAnnouncementControls::CacheFolder() const
{
    const auto* edit = Find<QLineEdit>(u"设置缓存路径");
    return edit != nullptr ? edit->text() : QString();
}

int WindowAnnouncementControls::SongVolume() const
{
    const auto* slider = Find<QAbstractSlider>(u"滑块条2");
    return slider != nullptr ? slider->value() : 100;
}

int WindowAnnouncementControls::DuckVolume() const
{
    const auto* slider = Find<QAbstractSlider>(u"滑块条3");
    return slider != nullptr ? slider->value() : 5;
}

bool WindowAnnouncementControls::PromptSwitch(PromptRow row) const
{
    const auto* box = Find<QAbstractButton>(NamesOf(row).promptSwitch);
    return box != nullptr && box->isChecked();
}

QString WindowAnnouncementControls::PromptSound(PromptRow row) const
{
    const auto* edit = Find<QLineEdit>(NamesOf(row).sound);
    return edit != nullptr ? edit->text() : QString();
}

int WindowAnnouncementControls::RepeatCount(PromptRow row) const
{
    const auto* combo = Find<QComboBox>(NamesOf(row).count);
    // The count is read from the combo's text, not its index.
    return combo != nullptr ? LeadingInt(combo->currentText()) : 1;
}

bool WindowAnnouncementControls::AutoPlayApprovedSongs() const
{
    const auto* box = Find<QAbstractButton>(u"选择框10");
    return box != nullptr && box->isChecked();
}

void WindowAnnouncementControls::ListLocalVoices(const QStringList& names)
{
    auto* combo = Find<QComboBox>(u"设置本地引擎组合框");
    if (combo == nullptr)
        return;
    // Listing is no choice of the staff: the combo's handler would store the first voice as theirs.
    const QSignalBlocker quiet(combo);
    // The blocker unblocks the combo when it goes out of scope at the end of this call.
    combo->addItems(names);
}
