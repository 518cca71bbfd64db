#pragma once

#include <functional>

#include <QMetaObject>

#include "counter/core/settings/SettingsPageServices.h"

class CounterServicesImpl;
class LocalSpeechEngine;
class SettingsPage;
class SettingsStore;
class SongPlayer;
class SoundPlayer;
class WindowEvents;

// What the settings page asks of the services, on the program's players, its local speech engine and the
// counter services. The song library and the prize draws do not exist yet: ResetCurrentSong and
// ApplyAutoLottery do nothing until they do. Everything outlives this object. Window thread only.
class ProgramSettingsServices final : public SettingsPageServices
{
public:
    // Keeps the local engine's voice on the one 设置本地引擎组合框 shows, however its selection changes (the
    // loaded settings select the stored voice without the staff's choice).
    ProgramSettingsServices(SettingsPage& page,
                            SettingsStore& settings,
                            LocalSpeechEngine& localEngine,
                            SongPlayer& songs,
                            SoundPlayer& announcements,
                            CounterServicesImpl& services,
                            WindowEvents& events);
    ~ProgramSettingsServices() override;
    ProgramSettingsServices(const ProgramSettingsServices&) = delete;
    ProgramSettingsServices& operator=(const ProgramSettingsServices&) = delete;

    void ResetCurrentSong() override {}
    void SetLocalSpeechRate(int rate) override;
    void SetAnnouncementVolume(int volume) override;
    void SetSongVolume(int volume) override;
    bool IsAnnouncementPlaying() override;
    bool PlayAnnouncementFile(const QString& path) override;
    void ApplyAutoLottery() override;
    // The timed draws' ApplyAutoLottery, once they exist.
    void SetApplyAutoLottery(std::function<void()> apply);
    bool NetworkSpeechAvailable() override;

    // Chooses the combo's voice on the local engine and stores `locspeecher`.
    void ChooseLocalVoice() override;
    // Stores `netspeecher`; the network voice is read from the combo at each synthesis.
    void ChooseNetworkVoice() override;
    void BrowsePromptSound(PromptRow row) override;
    void PreviewPromptSound(PromptRow row) override;
    // Speaks 设置预听文本 once (a welcome text when it is empty) through the speech cache.
    void PreviewVoice() override;
    void ClearSpeechCache() override;

private:
    void SelectShownVoice();

    SettingsPage& m_page;
    SettingsStore& m_settings;
    LocalSpeechEngine& m_localEngine;
    SongPlayer& m_songs;
    SoundPlayer& m_announcements;
    CounterServicesImpl& m_services;
    WindowEvents& m_events;
    QMetaObject::Connection m_voiceFollower;
    std::function<void()> m_applyAutoLottery;
};
