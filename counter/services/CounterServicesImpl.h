#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include "counter/core/contracts/CounterServices.h"
#include "counter/services/Scheduler.h"

class AnnouncementControls;
class AnnouncementSequence;
class CallAnnouncer;
class CallsPage;
class Clock;
class Database;
class LocalSpeechEngine;
class NetworkSpeechEngine;
class NetworkSpeechService;
class SettingsStore;
class SongPlayer;
class SoundPlayer;
class SpeechOutput;
class TrayIconView;
class TrayNotice;
class QWidget;
class WindowEvents;
struct CounterState;

// What the services are made of; main fills it (designated initialisers) and keeps every part alive
// longer than the services.
struct CounterServicesParts
{
    CounterState& state;
    SettingsStore& settings;
    const Clock& clock;
    LocalSpeechEngine* localEngine; // null: no local engine
    SongPlayer& songs;              // 歌曲播放
    SoundPlayer& announcements;     // 语音播放
    AnnouncementControls& controls; // the settings page's controls
    TrayIconView& tray;
    CallsPage& callsPage;
    WindowEvents& events;
    // Null: the library that the setting `msclib` names, loaded at its first use.
    NetworkSpeechService* networkService = nullptr;
};

// The counter services of speech, calls, the scheduler and the tray notice behind the core's contract.
// The operations that need the database do nothing until SetDatabase. Window thread only.
class CounterServicesImpl final : public QObject, public CounterServices, private SchedulerSteps
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CounterServicesImpl)

public:
    // Shows the message of ClearSpeechCache; tests replace it.
    using ShowMessage = std::function<void(QMessageBox::Icon icon, const QString& text)>;

    explicit CounterServicesImpl(CounterServicesParts parts, QObject* parent = nullptr);
    ~CounterServicesImpl() override;

    // The program's connection, once the start-up has opened it.
    void SetDatabase(Database* database);

    // The work of other services that the scheduler and the call announcer start; unset ones do nothing.
    void SetSongStep(std::function<void()> songStep);
    void SetMinuteStep(std::function<void(const QDateTime& minute)> minuteStep);
    // The prize draws' part of the minute step, after the timed broadcasts.
    void SetDrawMinuteStep(std::function<void(const QDateTime& minute)> drawMinuteStep);
    void SetPlayNextSong(std::function<void()> playNextSong);
    void SetShowMessage(ShowMessage showMessage);

    // CounterServices
    // Lists the local voices, then logs in to the network service with the app id of `mscappid`.
    void InitSpeechEngines() override;
    void LogoutSpeechService() override;
    void SchedulerTick() override;
    void TrayIconTick() override;
    void RefreshCallList() override;

    // 按钮20 "清理": deletes the cache files of the folder in 设置缓存路径 with `button` disabled meanwhile
    // and shows "成功清理了" + count + "个缓存文件!".
    void ClearSpeechCache(QWidget* button = nullptr);

    // For the other services: speech, the announcement sequence and the call announcer.
    SpeechOutput& Speech();
    AnnouncementSequence& Announcements();
    NetworkSpeechEngine& NetworkSpeech();
    // Announces the newest unannounced call (the call step); false when there was none.
    bool AnnounceNextCall();

private:
    // SchedulerSteps
    void SongStep() override;
    void MinuteStep(const QDateTime& minute) override;
    void CallStep() override;

    CounterServicesParts m_parts;
    std::unique_ptr<NetworkSpeechService> m_ownedNetworkService;
    std::unique_ptr<NetworkSpeechEngine> m_network;
    std::unique_ptr<SpeechOutput> m_speech;
    std::unique_ptr<AnnouncementSequence> m_sequence;
    std::unique_ptr<CallAnnouncer> m_announcer;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<TrayNotice> m_trayNotice;
    Database* m_database = nullptr;
    std::function<void()> m_songStep;
    std::function<void(const QDateTime&)> m_minuteStep;
    std::function<void(const QDateTime&)> m_drawMinuteStep;
    std::function<void()> m_playNextSong;
    ShowMessage m_showMessage;
};
