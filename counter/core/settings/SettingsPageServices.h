#pragma once

#include <QString>

#include "counter/core/settings/SettingsPromptRows.h"

// What the settings page needs of the counter services: the speech engine, the two players, the song
// player's position and the timed prize draws, and the handlers of the page's controls that the services
// own. The services implement it and main hands it to the page with SettingsPage::SetServices; their
// handlers read and write the page's controls by their object names. Window thread only.
class SettingsPageServices
{
public:
    virtual ~SettingsPageServices() = default;

    // Used by the start-up's LoadSettings and by the page's own handlers.
    virtual void ResetCurrentSong() = 0;                        // no song of the library played yet
    virtual void SetLocalSpeechRate(int rate) = 0;              // -10 slowest .. 10 fastest
    virtual void SetAnnouncementVolume(int volume) = 0;         // announcement player 语音播放, 0..100
    virtual void SetSongVolume(int volume) = 0;                 // song player 歌曲播放, 0..100
    virtual bool IsAnnouncementPlaying() = 0;                   // 语音播放 is playing
    virtual bool PlayAnnouncementFile(const QString& path) = 0; // open in 语音播放 and play; false if not opened
    virtual void ApplyAutoLottery() = 0; // 选择自动抽奖: find the next timed draw, store giftauto
    // Whether the network voices can speak in this run (the speech engines have started by then).
    virtual bool NetworkSpeechAvailable() = 0;

    // Handlers of the page's controls that belong to the services.
    virtual void ChooseLocalVoice() = 0;                // 设置本地引擎组合框 chosen: voice, `locspeecher`
    virtual void ChooseNetworkVoice() = 0;              // 设置网络引擎组合框 chosen: `netspeecher`
    virtual void BrowsePromptSound(PromptRow row) = 0;  // 浏览1, 浏览3, 浏览5 (call, common, song rows)
    virtual void PreviewPromptSound(PromptRow row) = 0; // 设置预听按钮2 .. 设置预听按钮5
    virtual void PreviewVoice() = 0;                    // 设置预听按钮 "预听"
    virtual void ClearSpeechCache() = 0;                // 按钮20 "清理"
};
