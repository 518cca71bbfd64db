#pragma once

#include <QString>
#include <QStringList>

#include "counter/core/settings/SettingsPromptRows.h"

// What the announcements take from the controls of the settings page at each use (the page, not the
// stored settings, is what they act on): the speech engine, voice, speed and cache folder, the volumes,
// and for each kind of announcement its prompt switch, prompt sound and repeat count. Window thread only.
class AnnouncementControls
{
public:
    virtual ~AnnouncementControls() = default;

    // True when the radio 设置单选网络引擎 is selected (the network engine); false for 设置单选本地引擎.
    virtual bool NetworkEngineChosen() const = 0;
    // Selected indexes of 设置本地引擎组合框 and 设置网络引擎组合框; -1 when none is selected.
    virtual int LocalVoiceIndex() const = 0;
    virtual int NetworkVoiceIndex() const = 0;
    // Position of the speed slider 设置语速, 0 to 20.
    virtual int SpeedPosition() const = 0;
    // The text of 设置缓存路径, the speech cache folder.
    virtual QString CacheFolder() const = 0;
    // 滑块条2: the song volume; 滑块条3: the volume songs take during an announcement. 0 to 100.
    virtual int SongVolume() const = 0;
    virtual int DuckVolume() const = 0;
    // The row's prompt switch (选择框1 to 选择框5), prompt-sound file and repeat count (the count combo's
    // text read as a whole number).
    virtual bool PromptSwitch(PromptRow row) const = 0;
    virtual QString PromptSound(PromptRow row) const = 0;
    virtual int RepeatCount(PromptRow row) const = 0;
    // 选择框10 "审核通过后自动播放": an announced song request starts playing at once.
    virtual bool AutoPlayApprovedSongs() const = 0;

    // Appends the local engine's voice names to 设置本地引擎组合框, in the engine's order.
    virtual void ListLocalVoices(const QStringList& names) = 0;
};
